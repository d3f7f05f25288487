# One static library per layer. Sources are picked up by folder, so adding a
# class never means editing a build file; CONFIGURE_DEPENDS re-globs on build.
function(gc_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(files)
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  foreach(x ${L_EXCLUDE})
    list(FILTER files EXCLUDE REGEX "/src/${x}/")
  endforeach()
  if(NOT files)
    set(files ${CMAKE_SOURCE_DIR}/src/core/Empty.cpp)
  endif()
  add_library(${name} STATIC ${files})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# Test executable per layer: every *.cpp under tests/<dir> plus the harness.
function(gc_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  set(files)
  foreach(d ${T_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  if(NOT files)
    return()
  endif()
  add_executable(${name} ${files})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GC_RES_DIR="${GC_RES_DIR}" GC_SOURCE_ROOT="${GC_SOURCE_ROOT}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# Links every object of a layer's library, and only the layers below it, into
# an empty program: a call into a higher layer (declared by hand, without the
# include that scripts/check_layers would refuse) is an undefined symbol here.
function(gc_layer_link_check name)
  add_executable(${name}_link_check ${CMAKE_SOURCE_DIR}/cmake/LayerLinkCheck.cpp)
  target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
endfunction()

# Libraries the client opens at first use (engine::SharedLibrary) rather than
# links: their headers are used, their code is not linked, and the code is
# told the name the dynamic loader knows each by (its SONAME), read from the
# library the build found.
function(gc_soname target out)
  get_target_property(location ${target} IMPORTED_LOCATION)
  if(NOT location)
    get_target_property(configs ${target} IMPORTED_CONFIGURATIONS)
    foreach(c ${configs})
      get_target_property(location ${target} IMPORTED_LOCATION_${c})
      if(location)
        break()
      endif()
    endforeach()
  endif()
  if(NOT location)
    message(FATAL_ERROR "${target}: no library file to read its SONAME from")
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${location} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed OR NOT dump MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "${target}: ${location} names no SONAME")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# source (of the library name) uses target's headers and opens its library at
# first use: the definition define holds its SONAME.
function(gc_open_at_first_use name source target define)
  gc_soname(${target} soname)
  get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(includes)
    target_include_directories(${name} SYSTEM PUBLIC ${includes})
  endif()
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/${source} APPEND PROPERTY COMPILE_DEFINITIONS ${define}="${soname}")
  target_link_libraries(${name} PUBLIC ${CMAKE_DL_LIBS})
endfunction()

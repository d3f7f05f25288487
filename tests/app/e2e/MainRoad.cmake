# The end-to-end roads on the embedded local deployment: one test per file in
# tests/app/e2e/roads (main_road.sh runs it with the steps of lib.sh).
# Every client run ends by --seconds; the time-out only catches a client that stopped.
file(GLOB road_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/roads/*.sh)
foreach(road_file ${road_files})
  get_filename_component(road ${road_file} NAME_WE)
  add_test(NAME app_e2e.${road}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/main_road.sh ${road} $<TARGET_FILE:gamecenter> ${GC_RES_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/app_e2e/${road})
  set_tests_properties(app_e2e.${road} PROPERTIES TIMEOUT 120)
endforeach()

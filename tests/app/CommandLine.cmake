# The built client run as a tester runs it (tests/app/cli_test.sh).
foreach(mode headless-dump no-display failed-step xvfb-screenshot xvfb-scene-json)
  add_test(NAME app_cli.${mode}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_test.sh ${mode} $<TARGET_FILE:gamecenter>
                   ${CMAKE_CURRENT_BINARY_DIR}/app_cli/${mode})
  set_tests_properties(app_cli.${mode} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()

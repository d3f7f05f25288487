# The main road end to end on the embedded local deployment (tests/app/e2e/main_road.sh).
# Every client run ends by --seconds; the time-out only catches a client that stopped.
foreach(mode guest zeph-password killed-login killed-play battle zeph-rooms lobby_room bank free-wealth user-centre game-box shop battle_features battle_players lobby_buttons plugins signin-task-rank mail fish-shop fish-monthcard-vip fishing-bank fish-relief fish-auto-withdraw activity fish-social friends fish-user-centre fish-quests-rank heroes_book prizes)
  add_test(NAME app_e2e.${mode}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/main_road.sh ${mode} $<TARGET_FILE:gamecenter> ${GC_RES_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/app_e2e/${mode})
  set_tests_properties(app_e2e.${mode} PROPERTIES TIMEOUT 120)
endforeach()

# shellcheck shell=bash
# Normal edition: a new guest (20 000, whose wealth points to the second room)
# turns the carousel to 新手渔场 and plays in it; back in the lobby, the room
# left is in front again, and a tap on its card enters it once more.
leave='{"tap": "scrollviewGame/btnMainGame", "index": 1}, {"wait": 1.5},
  {"tap": "btnLeft"}, {"wait": 1.5}, {"tap": "panelRoom"}, {"wait": 5},
  {"hold": [682, 520], "seconds": 5}, {"wait": 2},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 3}'
play 1 40 "$res/settings/normal.json" guest < <(steps "$(lobby_steps 0.5 0.5), $leave")
grep -q "local plaza: user $user sits in room 4161" err-1.txt || fail "新手渔场 was not entered"
grep -q "local plaza: user $user left the game" err-1.txt || fail "the battle was not left"
grep -q '^    LayerRoom ' out-1.txt || fail "the room layer is not shown again"
# Only the front room's layout is visible.
[ "$(grep -A8 'Node "root" visible' out-1.txt | grep -o 'textRoomName" visible text="[^"]*"')" = \
  'textRoomName" visible text="新手渔场"' ] || fail "the room left is not in front"

rm -rf data && mkdir data
steps "$(lobby_steps 0.5 0.5), $leave"', {"tap": "panelRoom"}, {"wait": 5}' >again.json
run_fast 2 45 "$res/settings/normal.json" --input again.json || fail "exit code $?"
expect_login 2 guest
[ "$(grep -c "local plaza: user $user sits in room 4161" err-2.txt)" = 2 ] || fail "the front card did not enter 新手渔场 again"

# shellcheck shell=bash
# Normal edition: a guest login reaches the fishing lobby and closes its
# first-login intro and the guest card; the fishing game's icon opens its rooms; the arrows turn the carousel away and back to the
# second room (the start room at the new guest's 20 000), which a tap
# enters; 20 s of fire, then the back key and yes bring the same room layer back.
play 1 45 "$res/settings/normal.json" guest <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5),
  {"tap": "scrollviewGame/btnMainGame", "index": 1}, {"wait": 1.5},
  {"tap": "btnRight"}, {"wait": 1.5}, {"tap": "btnLeft"}, {"wait": 1.5},
  {"tap": "panelRoom"}, {"wait": 5},
  {"hold": [682, 520], "seconds": 20}, {"wait": 2},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
grep -q "local plaza: user $user sits in room 4162" err-1.txt || fail "the second fishing room was not entered"
grep -q "local fish table: user $user stood up: .*spent [1-9]" err-1.txt || fail "nothing was fired in the battle"
grep -q "local plaza: user $user left the game" err-1.txt || fail "the battle was not left"
head -n1 out-1.txt | grep -q '^HallScene ' || fail "the fishing lobby did not come back"
grep -q 'GameScene' out-1.txt && fail "the battle is still in the scene"
grep -q '^    LayerRoom ' out-1.txt || fail "the room layer is not shown again"
# The room in front is the one left: only its layout is visible.
[ "$(grep -A8 'Node "root" visible' out-1.txt | grep -o 'textRoomName" visible text="[^"]*"')" = \
  'textRoomName" visible text="进阶渔场"' ] || fail "the second room is not in front again"

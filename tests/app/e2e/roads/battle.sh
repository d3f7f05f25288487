# shellcheck shell=bash
# Zeph edition: log in, the fishing game, its first room; fire for a minute of client time holding the field,
# then leave by the back key and yes.
settings zeph "$(one_account Fisher fisher-pass)" >zeph.json
play 1 85 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Fisher fisher-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"hold": [682, 520], "seconds": 60}, {"wait": 2},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
grep -q "local plaza: user $user sits in room 4101" err-1.txt || fail "the room was not entered"
ledger=$(grep -o "local fish table: user $user stood up: .*" err-1.txt | tail -n1)
[ -n "$ledger" ] || fail "the user did not leave the table"
read -r start spent paid now < <(echo "$ledger" |
  sed -E 's/.*wealth ([0-9]+) at the start, spent ([0-9]+), paid ([0-9]+), wealth ([0-9]+) now.*/\1 \2 \3 \4/')
echo "ledger: start $start, spent $spent, paid $paid, now $now"
[ "$spent" -gt 0 ] || fail "nothing was fired"
[ "$paid" -gt 0 ] || fail "nothing was caught in a minute of fire"
[ "$now" -eq $((start - spent + paid)) ] || fail "the wealth $now is not $start - $spent + $paid"
grep -q "local plaza: user $user left the game with wealth $now" err-1.txt || fail "the account did not keep $now"
# Back in the hall, no battle left in the scene.
head -n1 out-1.txt | grep -q '^HallScene ' || fail "the hall did not come back after the battle"
grep -q 'GameScene' out-1.txt && fail "the battle is still in the scene"
# Started again (the name box holds the saved name), the same password: the
# account carries the wealth the table left.
relogin_holds 2 fisher-pass "$now"

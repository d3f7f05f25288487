# shellcheck shell=bash
# Zeph edition: each fishing room entered by an account whose wealth fits it
# (the middle and the top room overlap the first; the top one has no upper
# limit). The account name starts with a lower-case letter, typed as it is.
for entry in "4101 20000" "4102 20000" "4103 500000"; do
  read -r room wealth <<<"$entry"
  settings zeph "lp[\"newAccount\"][\"wealth\"] = $wealth" "$(one_account roomer roomer-pass)" >zeph.json
  rm -rf data && mkdir data
  cat >room.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps roomer roomer-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_$room"}, {"wait": 5},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 3}]}
JSON
  run_fast "$room" 16 zeph.json --input room.json --dump-scene || fail "room $room: exit code $?"
  user=$(logged_in "$room"); [ -n "$user" ] || fail "room $room: the account did not log in"
  grep -q "local plaza: user $user logged in, wealth $wealth\$" "err-$room.txt" || fail "room $room: not wealth $wealth"
  grep -q "local plaza: user $user sits in room $room\$" "err-$room.txt" || fail "room $room was not entered"
  grep -q "room entry refused" "err-$room.txt" && fail "room $room: an entry was refused"
  grep -q "local plaza: user $user left the game" "err-$room.txt" || fail "room $room: the battle was not left"
  head -n1 "out-$room.txt" | grep -q '^HallScene ' || fail "room $room: the hall did not come back"
done

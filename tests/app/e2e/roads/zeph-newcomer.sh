# shellcheck shell=bash
# Zeph edition as shipped, on an empty data folder: a name nobody has is
# registered at its first login with the password typed (the hall says so),
# plays the first fishing room, leaves it for the hosted fishing lobby, goes
# back from there to the Zeph hall and buys V币 there: the hall's counter
# shows the new V币 at once. A wrong password for the name is refused later.
settings zeph >zeph.json
# The notice, on the hall a moment after the first login.
steps "$(login_steps Peeker peeker-pass)" >peek.json
run_fast 0 5 zeph.json --input peek.json --dump-scene || fail "run 0 exit code $?"
grep -q "新账号已注册，请牢记您的密码" out-0.txt || fail "no notice of the registration on the screen"
rm -rf data && mkdir data
play 1 40 zeph.json newcomer <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Newcomer newcomer-pass), {"wait": 1},
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 4},
  {"back": true}, {"wait": 4},
  {"tap": "add_gold_btn"}, {"wait": 1}, {"tap": "gold_3"}, {"wait": 3}, {"tap": "close_btn"}, {"wait": 1}]}
JSON
grep -q "local plaza: registered user $user at its first login" err-1.txt || fail "the name was not registered"
grep -q "local plaza: user $user sits in room 4101\$" err-1.txt || fail "room 4101 was not entered"
grep -q "local plaza: user $user left the game" err-1.txt || fail "the battle was not left"
grep -q "swithToHallScene is not served" err-1.txt && fail "the fishing lobby's back is not served"
grep -q "local plaza: user $user paid recharge 3" err-1.txt || fail "the V币 pack was not paid"
head -n1 out-1.txt | grep -q '^HallScene ' || fail "the run did not end in a hall"
grep -q 'add_gold_btn' out-1.txt || fail "the run did not end in the Zeph hall"
gold=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["localPlaza"]["newAccount"]["gold"] + 700)' zeph.json)
grep -q "gold_atlas.*text=\"$gold\"" out-1.txt || fail "the hall's V币 counter does not show $gold"
account_check Newcomer "the account file does not hold the registered account" "$gold" <<'PY'
assert a["gold"] == int(args[0]), a["gold"]
assert a.get("nickname") == "Newcomer", a
PY
# Known from now on: a wrong password is refused and registers nothing.
steps "$(password_login wrong-pass)" >wrong.json
run_fast 2 5 zeph.json --input wrong.json --dump-scene || fail "run 2 exit code $?"
grep -q "local plaza: login refused" err-2.txt || fail "a wrong password for the registered name was let in"
grep -q "local plaza: registered user" err-2.txt && fail "a known name was registered again"

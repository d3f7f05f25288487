# shellcheck shell=bash
# A scripted login and battle killed at several moments: after every kill each
# JSON file of the data folder still parses, no start finds a damaged file,
# and the next start leaves no temporary file of an interrupted write behind.
settings zeph "$(one_account Fisher fisher-pass)" >zeph.json
# The first run logs in by name; later starts find the name saved and type the password only.
play() {  # play NAME-STEPS
  echo '{"steps": [{"wait": 0.5}, '"$1 $(password_login fisher-pass)"', {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
    {"hold": [682, 520], "seconds": 20}, {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 3}]}'
}
play '{"type": "account_textfield", "text": "Fisher"},' >first.json
play '' >play.json
run_fast 1 40 zeph.json --input first.json || fail "first run exit code $?"
grep -q "stood up" err-1.txt || fail "the first run did not play"
check_data() {
  python3 - data <<'PY' || fail "a data file does not parse after a kill ($1)"
import json, os, sys
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        if name.endswith(".json"):
            json.load(open(os.path.join(folder, name), encoding="utf-8"))
PY
}
for delay in 0.2 0.5 0.9 1.4 2 2.8 3.6; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --headless --fast --seconds 40 --data "$PWD/data" --settings zeph.json \
    --input play.json >out-k.txt 2>>err-k.txt &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check_data "$delay"
done
grep -q "cannot be read" err-k.txt && fail "a start after a kill found a damaged file"
# What a kill between creating and renaming a temporary file leaves.
echo '{"half": ' >data/UserDefault.json.tmp.999999999.1
echo '{"accounts": [' >data/local-plaza/accounts.json.tmp.999999999.2
steps "$(password_login fisher-pass)" >login.json
run_fast 2 4 zeph.json --input login.json || fail "run after the kills exit code $?"
[ -n "$(logged_in 2)" ] || fail "the account did not log in after the kills"
check_data "after the kills"
left=$(find data -name '*.tmp.*' | head -n1)
[ -z "$left" ] || fail "a temporary file survived the start: $left"
[ -z "$(find data -name '*.bad.*' | head -n1)" ] || fail "a data file was found damaged"
# The player's files are the player's only: files 0600, the folders the client made 0700.
loose=$(find data -mindepth 1 \( -type f ! -perm 600 \) -o \( -type d ! -perm 700 \) | head -n1)
[ -z "$loose" ] || fail "readable by others: $loose ($(stat -c %a "$loose"))"

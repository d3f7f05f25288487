# shellcheck shell=bash
# Zeph edition: a wrong password shows the plaza's message, the right one reaches the hall scene.
# Typing adds to a box's text; a new start in the name box empties the password box.
settings zeph "$(one_account Player1 right-pass)" >zeph.json
cat >login.json <<'JSON'
{"steps": [{"wait": 0.5},
  {"type": "account_textfield", "text": "Player1"}, {"type": "pwd_textfield", "text": "wrong-pass"},
  {"tap": "login_btn"}, {"wait": 2}, {"tap": "btn_ok"}, {"wait": 0.5},
  {"type": "account_textfield", "text": ""},
  {"type": "pwd_textfield", "text": "right-pass"}, {"tap": "login_btn"}, {"wait": 5}]}
JSON
run_fast 1 9 zeph.json --input login.json --dump-scene || fail "exit code $?"
grep -q "login refused" err-1.txt || fail "the wrong password was not refused"
[ -n "$(logged_in 1)" ] || fail "the right password did not log in"
head -n1 out-1.txt | grep -q '^HallScene ' || fail "the running scene is not the hall scene"

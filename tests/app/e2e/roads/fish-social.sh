# shellcheck shell=bash
# Normal edition, an account with a bound phone: the lobby opens the
# sign-in after login and the player signs day 1 (the button is then
# disabled, and stays so after a restart); the message button's mail tab
# collects every attachment (the welcome mail's 50000 reach the hand) and
# deletes the rest; the horn banner's dialog sends a horn, which scrolls
# in the banner, and the horn count drops.
settings normal "$(one_account Angler angler-pass)" 'lp["accounts"][0]["phone"] = "13800138001"' \
  'lp["features"]["lobby"]["registerPkgId"] = 0' 'lp["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False' >normal.json
play 1 24 normal.json account <<'JSON'
{"steps": [{"wait": 0.5}, {"tap": "account_login_btn"}, {"wait": 0.5},
  {"type": "account_textfield", "text": "Angler"}, {"type": "pwd_textfield", "text": "angler-pass"},
  {"tap": "login_btn"}, {"wait": 4},
  {"tap": "btnSignIn"}, {"wait": 4},
  {"tap": "BtnMsg"}, {"wait": 1}, {"tap": "imgTabMail"}, {"wait": 1},
  {"tap": "btnAllRecieve"}, {"wait": 4.5}, {"tap": "btnAllDelete"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "btnEdit"}, {"wait": 1}, {"type": "textEditMessage", "text": "大家好<font>&"}, {"tap": "btnSend"}, {"wait": 0.5},
  {"tap": "btn_ok"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 1}]}
JSON
grep -q "local plaza: user $user signed the 28-day sign-in 20190513, day 1" err-1.txt || fail "day 1 was not signed"
grep -q "local plaza: user $user collected [0-9]* attachment rewards" err-1.txt || fail "collect-all did not collect"
grep -q "local plaza: user $user holds 71200 in hand" err-1.txt || fail "the sign-in's 1200 and the mail's 50000 did not reach the hand"
grep -q "local plaza: user $user broadcast with a horn, 5 left" err-1.txt || fail "the horn was not sent (3, and 3 from the mail, one spent)"
grep -q 'RichText "" visible text=" [^"]*：大家好<font>& "' out-1.txt || fail "the banner does not scroll the broadcast as typed"
echo '{"steps": [{"wait": 4}, {"tap": "BtnSignIn"}, {"wait": 2}]}' >again.json
restart 2 7 normal.json "the saved account" --input again.json --dump-scene
grep -q 'LayerSignIn "LayerSignIn" visible' out-2.txt || fail "the sign-in button did not open the calendar"
grep -q 'ImageView "aniSignIn" hidden' out-2.txt || fail "the sign-in button is not disabled after the restart"

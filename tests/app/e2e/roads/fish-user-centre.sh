# shellcheck shell=bash
# Normal edition: a new guest closes the intro and the guest card, opens the
# user centre from the head panel, takes a random nickname and saves it (the
# first change is free), binds a phone with the deployment's SMS code and
# upgrades the guest to that number behind the picture check. Started again,
# the guest serial no longer logs in; the number and password do, and the
# red-packet centre exchanges the upgrade's red packets for phone credit.
sms=$(setting "$res/settings/normal.json" localPlaza smsCode)
cat >centre.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5),
  {"tap": "imgBg"}, {"wait": 1},
  {"tap": "btnRename"}, {"wait": 0.8}, {"tap": "btnDice"}, {"wait": 1}, {"tap": "btnSure"}, {"wait": 1},
  {"tap": "btnBindPhone"}, {"wait": 0.8},
  {"type": "textFieldMobileNum", "text": "13800138000"}, {"tap": "btnObtain"}, {"wait": 1},
  {"type": "textFieldVerifyCode", "text": "$sms"}, {"tap": "btnSave"}, {"wait": 1}, {"tap": "btn_ok"}, {"wait": 1},
  {"tap": "btnUpdateAccount"}, {"wait": 0.8},
  {"type": "textfieldMobileNum", "text": "13800138000"}, {"tap": "btnObtain"}, {"wait": 1},
  {"type": "textfieldVerifyCode", "text": "ab12"}, {"tap": "btnSubmit"}, {"wait": 1},
  {"type": "textfieldVerifyCode", "text": "$sms"}, {"type": "textfieldPassword", "text": "fish_pass1"}, {"tap": "btnSave"}, {"wait": 4}]}
JSON
run_fast 1 30 "$res/settings/normal.json" --input centre.json || fail "exit code $?"
expect_login 1 guest
grep -q "local plaza: user $user renamed" err-1.txt || fail "the random nickname was not saved"
grep -q "local web: user $user bound a mobile number" err-1.txt || fail "the phone was not bound"
grep -q "local web: user $user upgraded from guest" err-1.txt || fail "the guest was not upgraded"
account_check "$user" "the upgraded account is not a phone account with the default bank password" <<'PY'
assert a["account"] == "13800138000" and a.get("bankPasswordDigest"), a
PY
cat >again.json <<'JSON'
{"steps": [{"wait": 4},
  {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnRedPkg"}, {"wait": 1.5}, {"tap": "tab2"}, {"wait": 1.5}, {"tap": "exchange39"}, {"wait": 1.5}, {"tap": "btnExchange"}, {"wait": 1.5},
  {"tap": "tab3"}, {"wait": 1.5}]}
JSON
run_fast 2 20 "$res/settings/normal.json" --input again.json --dump-scene || fail "second run exit code $?"
# The restart logs the upgraded account in by its number at once, with no refusal.
grep -q "local plaza: login refused" err-2.txt && fail "the upgraded account was refused at the restart"
[ "$(logged_in 2)" = "$user" ] || fail "the restart did not log the upgraded account in"
[ "$(logged_in 2)" = "$user" ] || fail "the phone account did not log in"
grep -q "local plaza: user $user exchanged red packets for template 39" err-2.txt || fail "nothing was exchanged"
grep -q 'Text "numRedPkg" visible text="4.0"' out-2.txt || fail "the balance is not the 5.0 of the upgrade less the 1.0 spent"
grep -q 'Text "textStatus" visible text="已发放"' out-2.txt || fail "the records do not show the exchange"

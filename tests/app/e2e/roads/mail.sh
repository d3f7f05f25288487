# shellcheck shell=bash
# Zeph edition: the message button's mail list, one mail read and collected
# in its detail, the rest collected at once (the welcome mail's 50000 reach
# the account); the settings turn the music off (kept in storage); a horn
# broadcast typed with markup characters shows in the marquee as typed.
settings zeph "$(one_account Mailer mail-pass)" >zeph.json
# shellcheck source=../shared/inputs.sh
source "$here/shared/inputs.sh"
# The more button is the last "btn" of the bars; the music switch is drawn over the sound switch.
play 1 24.5 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Mailer mail-pass),
$(mail_collect_steps),
  {"tap": "btn"}, {"wait": 1}, {"tap": "SettingBtnLayer"}, {"wait": 1}, {"tap": "on_btn"}, {"wait": 0.5},
  {"back": true}, {"wait": 1},
  {"tap": "edit_btn"}, {"wait": 1}, {"type": "message_textfield", "text": "大家好<我来了>&"},
  {"tap": "send_out_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 1}]}
JSON
grep -Eq "local plaza: user $user read mail [0-9]+" err-1.txt || fail "no mail was read"
grep -Eq "local plaza: user $user collected the attachment of mail [0-9]+" err-1.txt ||
  fail "the detail did not collect its mail"
grep -q "local plaza: user $user collected 3 attachment rewards" err-1.txt || fail "collect-all did not collect"
grep -q "local plaza: user $user holds 70000 in hand" err-1.txt || fail "the mail's wealth did not reach the account"
grep -q "local plaza: user $user broadcast with a horn" err-1.txt || fail "the horn was not sent"
grep -q 'RichText "" visible text=" [^"]*：大家好<我来了>& "' out-1.txt ||
  fail "the marquee does not show the broadcast as typed"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d.get("sound-bg-switch") is False and d.get("sound-bg") == 0 else 1)' \
  data/UserDefault.json || fail "the music switch was not kept off"
relogin_holds 2 mail-pass 70000

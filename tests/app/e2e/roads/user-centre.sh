# shellcheck shell=bash
# Zeph edition: the user centre from the head panel binds a phone with the
# deployment's SMS code, renames with the starter rename card and equips the
# starter head frame in the backpack; the next login shows all three.
settings zeph "$(one_account Centre centre-pass)" >zeph.json
sms=$(setting zeph.json localPlaza smsCode)
play 1 16 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Centre centre-pass),
  {"tap": "head_bt"}, {"wait": 1},
  {"tap": "bind_mobile_btn"}, {"wait": 1},
  {"type": "mobile_num_textfield", "text": "13800138000"}, {"tap": "obtain_btn"}, {"wait": 1},
  {"type": "verify_code_textfield", "text": "$sms"}, {"tap": "save_btn"}, {"wait": 1}, {"tap": "btn_ok"}, {"wait": 0.5},
  {"tap": "rename_btn"}, {"wait": 1}, {"type": "nickname_textfield", "text": "深海猎手"}, {"tap": "sure_btn"}, {"wait": 1},
  {"tap": "packet_label"}, {"wait": 2}, {"tap": "item_2207"}, {"wait": 0.5}, {"tap": "item_action_btn"}, {"wait": 1}]}
JSON
grep -q "local web: user $user bound a mobile number" err-1.txt || fail "the phone was not bound"
grep -q "local plaza: user $user renamed" err-1.txt || fail "the account was not renamed"
grep -q "local plaza: user $user equipped item 2207 in slot 41002" err-1.txt || fail "the head frame was not equipped"
# Started again: the head panel, the profile and the backpack show what was kept. With its phone
# bound the account is offered the 28-day sign-in at login; signing closes it.
steps "$(password_login centre-pass)" \
  '{"tap": "btnClickToSignIn"}, {"wait": 5}, {"tap": "head_bt"}, {"wait": 1.5}, {"tap": "packet_label"}, {"wait": 2}' >again.json
restart 2 14 zeph.json "the account" --input again.json --dump-scene
grep -q 'Text "nickname_text" visible text="深海猎手"' out-2.txt || fail "the head panel does not show the new nickname"
grep -q 'ImageView "pictureframe" visible' out-2.txt || fail "the head panel shows no head frame"
grep -q 'Text "phone_text" visible text="13800138000"' out-2.txt || fail "the profile does not show the bound phone"
awk '/"item_2207"/{f=1} f&&/"item_equip"/{print; exit}' out-2.txt | grep -q visible || fail "the head frame is not marked equipped"

# shellcheck shell=bash
# Zeph edition: a player gives a friend three of the starter item 301 from the
# hall's bag (背包 → the item → its action → the present dialog, answered OK):
# the local mall lets it go, and the friend's account holds the three.
settings zeph "$(one_account Giver giver-pass)" \
  'lp["accounts"].append({"account": "Taker", "passwordMd5": hashlib.md5(b"taker-pass").hexdigest()})' >give.json
# The deployment's accounts take their ids in order: the friend's is the second.
taker=10002
play 1 14 give.json giver <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Giver giver-pass),
  {"tap": "PackageBtnLayer"}, {"wait": 2}, {"tap": "item_301"}, {"wait": 0.5}, {"tap": "item_action_btn"}, {"wait": 1},
  {"type": "receiver_field", "text": "$taker"}, {"type": "amount_field", "text": "3"}, {"tap": "confirm_btn"}, {"wait": 0.5},
  {"tap": "btn_ok"}, {"wait": 2}]}
JSON
grep -q "local plaza: user $user gave 3 of item 301 to user $taker" err-1.txt || fail "the present was not sent"
account_check Taker "the friend does not hold the three items given" <<'PY'
assert a["items"].get("301") == 3, a["items"]
PY

# shellcheck shell=bash
# Zeph edition: the RedPacket button opens the red packets on their tasks and the first
# task's reward is claimed; the Exchange button opens the prize hall, an award is bought
# with prize tickets and the record page shows it. The account file keeps all three.
settings zeph "$(one_account Prizer prize-pass)" >zeph.json
play 1 26 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Prizer prize-pass),
  {"tap": "RedPacketBtnLayer"}, {"wait": 2},
  {"tap": "task_21/action_btn"}, {"wait": 4}, {"tap": "close_btn"}, {"wait": 1},
  {"tap": "PluginMoreLayer/btn"}, {"wait": 1}, {"tap": "ExchangeBtnLayer"}, {"wait": 2}, {"tap": "award_1001"}, {"wait": 1.5},
  {"tap": "exchange_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 4},
  {"tap": "record_tab"}, {"wait": 2}]}
JSON
grep -q "local plaza: user $user claimed quest 21" err-1.txt || fail "the red-packet task was not claimed"
grep -q "local web: user $user exchanged award 1001 x1 for 50 tickets" err-1.txt || fail "the award was not exchanged"
grep -q 'ExchangeLayer' out-1.txt || fail "the prize hall is not shown"
grep -q 'Text "name_text" visible text="5000金蛋"' out-1.txt || fail "the record page does not show the exchange"
account_check "$user" "the account file does not hold the claim and the exchange" <<'PY'
prizes = plaza("zeph.json")["features"]["prizes"]
assert a["features"]["prizes"]["tickets"] == prizes["tickets"] - 50, a["features"]["prizes"]
assert [r["PrizeName"] for r in a["features"]["prizes"]["log"]] == ["5000金蛋"], a["features"]["prizes"]["log"]
assert a["items"].get("41030") == 50, a["items"]
PY

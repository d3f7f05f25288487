# shellcheck shell=bash
# Normal edition: a guest with 10010 opens the bank from the fishing lobby,
# remembers its password, switches the automatic withdraw on and deposits
# 10000; in the first fishing room it fires the last 10 away, and the bank
# withdraws on its own: the battle's tip says "银行自动取款". The table
# catches next to nothing and seats no other player here, so the last 10
# run out whatever the random draws are.
settings normal 'lp["newAccount"]["wealth"] = 10010' 'table = lp["features"].setdefault("fishTable", {})' \
  'table["returnRate"] = 0.01' 'table["players"] = {"count": 0}' >normal.json
bank_pwd=$(setting normal.json localPlaza newAccount bankPassword)
play 1 62 normal.json guest <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.8 0.8), {"tap": "BtnBank"}, {"wait": 1}, {"type": "textfieldPassword", "text": "$bank_pwd"},
  {"tap": "checkboxRemember"}, {"tap": "btnLogin"}, {"wait": 1}, {"tap": "checkboxAuto"},
  {"tap": "btnReduce"}, {"tap": "btnYes"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "scrollviewGame/btnMainGame", "index": 1}, {"wait": 1.5}, {"tap": "panelRoom"}, {"wait": 5},
  {"hold": [682, 520], "seconds": 40}, {"wait": 3}]}
JSON
grep -q "local plaza: user $user holds 10 in hand and 10000 in the bank" err-1.txt || fail "the deposit did not leave 10 and 10000"
grep -q "local plaza: user $user sits in room" err-1.txt || fail "no fishing room was entered"
grep -q 'tex_tip.*text="银行自动取款10000金蛋"' out-1.txt || fail "the battle's tip does not say 银行自动取款10000金蛋"

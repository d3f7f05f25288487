# shellcheck shell=bash
# Normal edition: a guest who starts with 1000 in hand and 500 V币 opens the
# relief dialog by the lobby's relief button and claims; opens it again and
# follows its fortune-cat link, buys the cat frame and collects the draw;
# then draws the lucky-bag wheel once from the lottery button. The account
# file after a restart holds the relief, the draws' wealth and the V币 paid.
settings normal 'lp["newAccount"]["wealth"] = 1000' 'lp["newAccount"]["gold"] = 500' >normal.json
play 1 36 normal.json guest <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.8 0.8), {"tap": "BtnRelief"}, {"wait": 1.5}, {"tap": "btnGet"}, {"wait": 4},
  {"tap": "BtnRelief"}, {"wait": 1.5}, {"tap": "btnArea1"}, {"wait": 1.5}, {"tap": "btnBuy"}, {"wait": 0.5},
  {"tap": "btn_ok"}, {"wait": 7}, {"tap": "btnGetReward"}, {"wait": 4}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "BtnLottery"}, {"wait": 1.5}, {"tap": "btnLottery"}, {"wait": 7}]}
JSON
grep -q "local plaza: user $user claimed relief of 2000" err-1.txt || fail "the relief was not claimed"
cat=$(grep -o "local plaza: user $user drew [0-9]* in lottery 90" err-1.txt | grep -o 'drew [0-9]*' | grep -o '[0-9]*')
[ -n "$cat" ] || fail "the fortune cat did not draw"
wheel=$(grep -o "local plaza: user $user drew [0-9]* in lottery 47" err-1.txt | grep -o 'drew [0-9]*' | grep -o '[0-9]*')
[ -n "$wheel" ] || fail "the lucky-bag wheel did not draw"
grep -q 'Text "numLotteryCount_1" visible text="2"' out-1.txt || fail "the wheel does not show 2 draws left"
run_fast 2 4 normal.json || fail "second run exit code $?"
account_check "$user" "the account file does not hold the relief, the draws and the V币 paid" $((3000 + cat + wheel)) <<'PY'
assert a["wealth"] == int(args[0]), (a["wealth"], args[0])
assert a["gold"] == 500 - 280, a["gold"]
PY

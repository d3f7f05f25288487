# shellcheck shell=bash
# Normal edition: the lobby's month-card button; the first card (59 yuan,
# recharge 130) pays at once on the local channel, which brings VIP level 1
# (its level-up show is tapped away); the held card's wealth of the day is
# collected. Then the VIP button; level 1's package (10 V币, mall row 191)
# is bought with the new guest's V币. A restart logs the guest in holding
# the card, the VIP points and the package.
play 1 30 "$res/settings/normal.json" guest <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5),
  {"tap": "BtnMonthCard"}, {"wait": 1.5}, {"tap": "scrollviewAllCards/imgCard", "index": 1}, {"wait": 5},
  {"tap": "HeadInfoLayer/imgFace"}, {"wait": 1},
  {"tap": "btnGetReward"}, {"wait": 4.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "BtnVip"}, {"wait": 1}, {"tap": "btnBuy"}, {"wait": 0.8}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
grep -q "local plaza: user $user paid recharge 130" err-1.txt || fail "the month card was not paid"
grep -q "local plaza: user $user has VIP level 1 with 590 points" err-1.txt || fail "the recharge brought no VIP level"
grep -q "local plaza: user $user collected the month card's 15000" err-1.txt || fail "the day's wealth was not collected"
grep -q "local plaza: user $user bought mall row 191 x1: code 0" err-1.txt || fail "the VIP package was not bought"
grep -q 'LayerVipUpgrade' out-1.txt && fail "the level-up show is still up"
grep -q 'Text "numVipLevelSilver" visible text="1"' out-1.txt || fail "the VIP dialog does not show level 1"
grep -q 'Text "numVipLevelGolden" visible text="2"' out-1.txt || fail "the VIP dialog does not show the next level"
restart 2 5 "$res/settings/normal.json" "the guest" --dump-scene
account_check "$user" "the account does not hold the card, the points and the package" "$res/settings/normal.json" <<'PY'
lp = plaza(args[0])
start = lp["newAccount"]
assert a["gold"] == start.get("gold", 0) - 10, a["gold"]
assert a["wealth"] == start["wealth"] + 450000 + 15000 + 20000, a["wealth"]
assert a["features"]["vip"]["point"] == 590, a["features"]
card = a["features"]["monthCard"]
assert card["rechargeId"] == 130 and card["daysLeft"] == 29 and card["lastReceived"], card
PY

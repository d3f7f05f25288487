# shellcheck shell=bash
# Zeph edition, one fishing room with its battle features on the local table: unlock hit-rate level 1 with
# the account's 3 gems, use a frozen rune, let the room lottery (the first catch) spin and accept it, fire on
# while a gold dragon runs, then draw the score lottery and finish; leave. The table's rules make every
# lottery come soon; no simulated players, so the own seat's lotteries come first.
settings zeph "$(one_account Fisher fisher-pass)" 'lp["newAccount"]["items"] = {"41631": 3, "41610": 2}' 'lp["bonusPools"] = [100000] * 4' \
  'lp.setdefault("features", {})["fishTable"] = {
"players": {"count": 0}, "returnRate": 4,
"roomLottery": {"minPool": 100000, "poolShare": 0, "chancePerCatch": 1},
"dragon": {"catchesPerLottery": 3},
"scoreLottery": {"fishNeeded": 3, "levels": [
    {"needScore": l, "rewards": [{"item": 41000, "num": 100 * l * r} for r in range(1, 7)]} for l in range(1, 7)]}}' >zeph.json
play 1 160 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Fisher fisher-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"tap": "btnHitrate"}, {"wait": 1}, {"tap": "panelItem_1"}, {"wait": 1}, {"tap": "btnUnlock"}, {"wait": 4},
  {"tap": "btn_close"}, {"wait": 1},
  {"tap": "btnRune_41610"}, {"wait": 1},
  {"hold": [682, 520], "seconds": 20}, {"wait": 5},
  {"tap": "btnRotate"}, {"wait": 12.5}, {"tap": "btnAcceptReward"}, {"wait": 2},
  {"hold": [682, 520], "seconds": 45}, {"wait": 25},
  {"tap": "lottery_btn"}, {"wait": 0.5}, {"tap": "click_panel"}, {"wait": 1}, {"tap": "btn_start"}, {"wait": 1.5},
  {"tap": "start_btn"}, {"wait": 3.5}, {"tap": "card_panel_1"}, {"wait": 3}, {"tap": "finish_btn"}, {"wait": 2},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
grep -q "local fish table: room lottery of seat 0" err-1.txt || fail "no room lottery started"
grep -q "local fish table: gold dragon of seat 0" err-1.txt || fail "no gold dragon started"
grep -q "local fish table: score lottery of seat 0" err-1.txt || fail "no score lottery was drawn"
grep -q "hit-rate" err-1.txt && fail "the hit-rate unlock was refused"
grep -q "frozen rune refused" err-1.txt && fail "the frozen rune was refused"
ledger=$(grep -o "local fish table: user $user stood up: .*" err-1.txt | tail -n1)
[ -n "$ledger" ] || fail "the user did not leave the table"
echo "$ledger"
read -r start spent paid now score dragon room < <(echo "$ledger" | sed -E \
  's/.*wealth ([0-9]+) at the start, spent ([0-9]+), paid ([0-9]+), wealth ([0-9]+) now; prizes: score lottery ([0-9]+), gold dragon ([0-9]+), room lottery ([0-9]+).*/\1 \2 \3 \4 \5 \6 \7/')
[ "$now" -eq $((start - spent + paid)) ] || fail "the wealth $now is not $start - $spent + $paid"
for prize in "$score" "$dragon" "$room"; do [ "$prize" -gt 0 ] || fail "a lottery paid nothing: $ledger"; done
grep -q "local plaza: user $user left the game with wealth $now" err-1.txt || fail "the account did not keep $now"
account_check "$user" "the account file does not hold what the battle left" "$now" <<'PY'
assert a["wealth"] == int(args[0]), a["wealth"]
assert a["features"]["hitrate"]["unlocked"] == 1, a["features"]
assert a["items"].get("41631", 0) == 0 and a["items"]["41610"] == 1, a["items"]
PY

# shellcheck shell=bash
# Normal edition, a new guest in a fishing room whose table starts the room
# lottery at the first catch (no simulated players): the wheels stop and the
# drawn prize stands under them; 领取 ends the lottery, the table pays the
# prize and the account file keeps the wealth the table left.
settings normal 'lp.setdefault("features", {})["fishTable"] = {
"players": {"count": 0}, "returnRate": 4,
"roomLottery": {"minPool": 100000, "poolShare": 0, "chancePerCatch": 1}}
# The room plays on the pool its lobby card shows.
lp["bonusPools"] = [100000] * 4' >lottery.json
spin='{"tap": "btnStart"}, {"wait": 8}, {"hold": [682, 520], "seconds": 20}, {"wait": 5}, {"tap": "btnRotate"}, {"wait": 7}'
play 1 50 lottery.json guest < <(steps "$(guest_steps 3), $spin")
percent=$(grep -o "local fish table: room lottery of seat 0: [0-9]* %" err-1.txt | head -n1 | grep -o '[0-9]* %' | tr -d ' %')
[ -n "$percent" ] || fail "no room lottery started"
grep -q "textPrize\" visible text=\"奖池 $percent%" out-1.txt || fail "the drawn prize ($percent %) is not shown"
[ "$(grep -c 'Text "textSector" visible' out-1.txt)" -ge 12 ] || fail "the wheels carry no sector values"

rm -rf data && mkdir data
steps "$(guest_steps 3), $spin, "'{"wait": 6}, {"tap": "btnAcceptReward"}, {"wait": 3}, {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}' >accept.json
run_fast 2 70 lottery.json --input accept.json || fail "exit code $?"
expect_login 2 guest
won=$(grep -o "local fish table: room lottery of seat 0: .*, [0-9]* won" err-2.txt | head -n1 | grep -o '[0-9]* won$' | grep -o '[0-9]*')
[ -n "$won" ] && [ "$won" -gt 0 ] || fail "the room lottery won nothing"
ledger=$(grep -o "local fish table: user $user stood up: .*" err-2.txt | tail -n1)
echo "$ledger" | grep -q "room lottery $won" || fail "the table did not pay the room lottery's $won: $ledger"
now=$(echo "$ledger" | sed -E 's/.*wealth ([0-9]+) now.*/\1/')
account_check "$user" "the account file does not hold the wealth the table left" "$now" <<'PY'
assert a["wealth"] == int(args[0]), (a["wealth"], args[0])
PY

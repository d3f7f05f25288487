# shellcheck shell=bash
# Zeph edition: two simulated players beside the user, coming and going every few seconds and winning
# lotteries often; the user fires for a minute. Their shots, catches and seats reach the battle, and each
# that leaves (some in the middle of a lottery) leaves with balanced books.
settings zeph "$(one_account Fisher fisher-pass)" 'lp.setdefault("features", {})["fishTable"] = {
"players": {"count": 2, "stayMin": 8, "stayMax": 14, "awayMin": 1, "awayMax": 3, "runeChance": 0.05},
"returnRate": 4, "dragon": {"catchesPerLottery": 2}, "roomLottery": {"chancePerCatch": 0.3, "minPool": 0}}' >zeph.json
play 1 75 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Fisher fisher-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"hold": [682, 300], "seconds": 60}]}
JSON
left=$(grep -c "local fish table: user 9[0-9]* stood up" err-1.txt)
echo "simulated players left $left times, $(grep -c 'leaves during a lottery' err-1.txt) of them during a lottery"
[ "$left" -ge 2 ] || fail "the simulated players did not come and go"
grep -q "leaves during a lottery" err-1.txt || fail "no player left in the middle of a lottery"
grep -q "local fish table: \(gold dragon\|room lottery\) of seat [12]" err-1.txt || fail "no simulated player won a lottery"
while read -r start spent paid now; do
  [ "$now" -eq $((start - spent + paid)) ] || fail "a player's wealth $now is not $start - $spent + $paid"
  [ "$spent" -gt 0 ] || fail "a simulated player never fired"
done < <(grep -o "local fish table: user 9[0-9]* stood up: .*" err-1.txt | sed -E \
  's/.*wealth ([0-9]+) at the start, spent ([0-9]+), paid ([0-9]+), wealth ([0-9]+) now.*/\1 \2 \3 \4/')
# In the battle at the end: other seats are filled, and their bullets fly.
grep -q 'GameScene' out-1.txt || fail "the battle is not in the scene"
grep -Eq '"(海上飞鱼|渔夫老王|深海猎人|金枪鱼|浪里白条|捕鱼达人)"' out-1.txt || fail "no simulated player shows on a seat"

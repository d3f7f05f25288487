# shellcheck shell=bash
# Normal edition: right after an item purchase in the shop, the reward show
# stands over it, veiled, for up to 3 s. A touch on its panel (here where the
# grid's first item lies) opens no item detail and buys nothing more; a touch
# outside it (on 关闭) sends the show away; the next one on 关闭 closes the shop.
buy='{"tap": "add_gold_btn"}, {"wait": 1}, {"tap": "btnDefault"}, {"wait": 1},
  {"tap": "scrollviewShopItems/imgItem", "index": 1}, {"wait": 1}, {"tap": "btnBuy"}, {"wait": 0.5}'
steps "$(lobby_steps 0.5 0.5), $buy" >bought.json
run_fast 0 15 "$res/settings/normal.json" --input bought.json --dump-scene || fail "exit code $?"
grep -q '^  LayerShowReward ' out-0.txt || fail "no reward show stands over the shop after the purchase"
rm -rf data && mkdir data
play 1 20 "$res/settings/normal.json" guest <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5), $buy,
  {"hold": [462, 473], "seconds": 0.05}, {"wait": 0.5},
  {"hold": [1232, 694], "seconds": 0.05}, {"wait": 0.5},
  {"hold": [1232, 694], "seconds": 0.05}, {"wait": 1}]}
JSON
[ "$(grep -c "local plaza: user $user bought item 2 x1 for wealth: code 0" err-1.txt)" = 1 ] ||
  fail "not exactly one horn was bought"
grep -q 'LayerShowReward\|LayerShopItemDetail' out-1.txt && fail "the reward show or an item detail is still up"
grep -q '^  LayerShop ' out-1.txt && fail "关闭 did not close the shop"
head -n1 out-1.txt | grep -q '^HallScene ' || fail "the lobby is not shown"

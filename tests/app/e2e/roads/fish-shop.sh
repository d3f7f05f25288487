# shellcheck shell=bash
# Normal edition: the lobby's add-V币 button opens the shop on the V币 page;
# the first pack (60 V币, recharge 181) pays at once on the one local
# channel; the item page's first entry (the trumpet, item 2) is bought with
# the new guest's wealth. A restart logs the guest in holding both.
play 1 20 "$res/settings/normal.json" guest <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5),
  {"tap": "add_gold_btn"}, {"wait": 1}, {"tap": "scrollviewShopItems/imgItem", "index": 1}, {"wait": 6},
  {"tap": "btnDefault"}, {"wait": 1}, {"tap": "scrollviewShopItems/imgItem", "index": 1}, {"wait": 1},
  {"tap": "btnBuy"}, {"wait": 3}]}
JSON
grep -q "local plaza: user $user paid recharge 181" err-1.txt || fail "the V币 pack was not paid"
grep -q "local plaza: user $user bought item 2 x1 for wealth: code 0" err-1.txt || fail "the item was not bought"
restart 2 5 "$res/settings/normal.json" "the guest" --dump-scene
account_check "$user" "the account does not hold the pack and the item" "$res/settings/normal.json" <<'PY'
# What a new account holds of the horn: its starting items and the user centre's starter gifts.
lp = plaza(args[0])
horns = int(lp["newAccount"].get("items", {}).get("2", 0))
horns += sum(g["count"] for g in lp["features"].get("userCentre", {}).get("starterItems", []) if g["itemId"] == 2)
assert a["gold"] == 10 + 60, a["gold"]
assert a["items"].get("2") == horns + 1, (a["items"], horns)
PY
grep -A1 'ImageView "gold_bg_img" visible' out-2.txt | grep -q 'text="70"' || fail "the lobby does not show 70 V币"

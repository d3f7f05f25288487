# shellcheck shell=bash
# Normal edition, a new guest: the intro's start takes it into a fishing
# room, where 充值 opens the discount pack with its name, contents and price;
# 购买 pays the ¥6 pack and the account file holds what it gives.
open_pack='{"tap": "btnStart"}, {"wait": 8}, {"tap": "btn_recharge"}, {"wait": 1.5}'
play 1 16 "$res/settings/normal.json" guest < <(steps "$(guest_steps 3), $open_pack")
for shown in 'textName" visible text="澜星6元特惠礼包"' 'textItems" visible text="金蛋 ×70000\n开山斧 ×5\n齐天大圣 ×1"' \
  'textPrice" visible text="¥6"'; do
  grep -qF "$shown" out-1.txt || fail "the pack does not show $shown"
done

rm -rf data && mkdir data
steps "$(guest_steps 3), $open_pack, "'{"tap": "btnBuy"}, {"wait": 3}' >buy.json
run_fast 2 18 "$res/settings/normal.json" --input buy.json || fail "exit code $?"
expect_login 2 guest
grep -q "local plaza: user $user paid recharge 324" err-2.txt || fail "the pack was not paid"
grep -q "local packs: quest 653 of user $user is rewarded, its pack 324 paid" err-2.txt || fail "the pack's contents were not given"
account_check "$user" "the account does not hold the pack's axes" <<'PY'
assert a["items"].get("41626", 0) >= 5, a["items"]
PY

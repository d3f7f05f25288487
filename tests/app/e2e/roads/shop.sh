# shellcheck shell=bash
# Zeph edition: the hall's add-V币 button opens the shop on its gold page; a
# pack is paid through the local payment channel (one channel: paid at once)
# and its V币 reach the account; the tools page sells the small horn at its
# special price for wealth (two with the plus button); the account file then
# holds the new V币, wealth and items.
settings zeph "$(one_account Buyer buyer-pass)" >zeph.json
# shellcheck source=../shared/inputs.sh
source "$here/shared/inputs.sh"
play 1 16 zeph.json account < <(shop_input Buyer buyer-pass)
grep -q "local plaza: user $user ordered recharge 3" err-1.txt || fail "no order for the 700 V币 pack"
grep -q "local plaza: user $user paid recharge 3" err-1.txt || fail "the payment did not pay the order"
grep -q "local plaza: user $user bought item 3 x2 for wealth: code 0" err-1.txt || fail "the horns were not bought"
account_check Buyer "the account file does not hold the purchases" <<'PY'
assert a["gold"] == 10 + 700, a["gold"]
assert a["wealth"] == 20000 - 2 * 1000, a["wealth"]
assert a["items"].get("3") == 2, a["items"]
PY

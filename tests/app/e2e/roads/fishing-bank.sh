# shellcheck shell=bash
# Normal edition: a guest in the fishing lobby opens the bank by its button,
# types the bank password it starts with, deposits one step and withdraws
# half a step back; the restart's account holds what the bank left.
bank_pwd=$(setting "$res/settings/normal.json" localPlaza newAccount bankPassword)
# From 20000 in hand: - once (to 10000 in hand), deposit 10000; + once (all 10000 back), withdraw.
play 1 20 "$res/settings/normal.json" guest <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.8 0.8), {"tap": "BtnBank"}, {"wait": 1}, {"type": "textfieldPassword", "text": "$bank_pwd"}, {"tap": "btnLogin"}, {"wait": 1},
  {"tap": "btnReduce"}, {"tap": "btnYes"}, {"wait": 1.5}, {"tap": "btnAdd"}, {"tap": "btnYes"}, {"wait": 1.5},
  {"tap": "btnReduce"}, {"tap": "btnYes"}, {"wait": 1.5}]}
JSON
mapfile -t seen < <(holdings 1 | uniq)
printf 'holdings: %s\n' "${seen[@]}"
[ "${#seen[@]}" -ge 4 ] || fail "expected the login and three bank moves, saw ${#seen[@]} holdings"
[ "${seen[1]}" = "10000 10000" ] || fail "the deposit did not leave 10000 and 10000"
[ "${seen[2]}" = "20000 0" ] || fail "the withdrawal did not take the 10000 back"
[ "${seen[3]}" = "10000 10000" ] || fail "the second deposit did not leave 10000 and 10000"
grep -q 'TextAtlas "numBankWealth" visible text="10000"' out-1.txt || fail "the bank does not show 10000 in the bank"
restart 2 5 "$res/settings/normal.json" "the saved guest"
[ "$(holdings 2 | head -n1)" = "10000 10000" ] || fail "the account after the restart holds $(holdings 2), not 10000 and 10000"

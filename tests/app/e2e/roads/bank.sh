# shellcheck shell=bash
# Zeph edition: a new account opens the bank by its button, logs in with the
# bank password it starts with, deposits and withdraws; the next login's
# account holds what the bank left, hand and bank adding up to the start.
settings zeph "$(one_account Banker banker-pass)" >zeph.json
# shellcheck source=../shared/inputs.sh
source "$here/shared/inputs.sh"
play 1 12 zeph.json account < <(bank_input Banker banker-pass)
# An unchanged holding told again (another feature wrote the account) is no change.
mapfile -t seen < <(holdings 1 | uniq)
printf 'holdings: %s\n' "${seen[@]}"
[ "${#seen[@]}" -eq 3 ] || fail "expected the login, the deposit and the withdrawal, saw ${#seen[@]} holdings"
[ "${seen[0]}" = "20000 0" ] || fail "the new account did not start with 20000 in hand"
[ "${seen[1]}" = "8000 12000" ] || fail "the deposit did not leave 8000 and 12000"
[ "${seen[2]}" = "18000 2000" ] || fail "the withdrawal did not leave 18000 and 2000"
grep -q 'Text "hand_wealth_text" visible text="18000"' out-1.txt || fail "the bank does not show 18000 in hand"
grep -q 'Text "bank_wealth_text" visible text="2000"' out-1.txt || fail "the bank does not show 2000 in the bank"
# Started again, the same account: it holds what the bank left.
steps "$(password_login banker-pass)" >login.json
restart 2 4 zeph.json "the account" --input login.json
[ "$(holdings 2)" = "18000 2000" ] || fail "the account after the restart holds $(holdings 2), not 18000 and 2000"

# shellcheck shell=bash
# Zeph edition: the relief button, its money-box link, breaking the box
# (its V币 price) pays the savings; the lottery button's wheel draws once;
# the next login holds what both paid.
settings zeph "$(one_account Lucky lucky-pass)" >zeph.json
# shellcheck source=../shared/inputs.sh
source "$here/shared/inputs.sh"
play 1 32 zeph.json account < <(free_wealth_input Lucky lucky-pass)
grep -q "local plaza: user $user broke the money box for 80000" err-1.txt || fail "the money box was not broken"
grep -q "local plaza: user $user holds 100000 in hand" err-1.txt || fail "the savings were not paid into the hand"
won=$(grep -o "local plaza: user $user drew [0-9]* in lottery 1" err-1.txt | grep -o 'drew [0-9]*' | grep -o '[0-9]*')
[ -n "$won" ] || fail "the wheel did not draw"
grep -q 'Text "count_text" visible text="2"' out-1.txt || fail "the wheel does not show 2 draws left"
relogin_holds 2 lucky-pass $((100000 + won))

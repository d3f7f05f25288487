# shellcheck shell=bash
# Normal edition: the first guest login asks once, then hands over to the fishing lobby.
play 1 7 "$res/settings/normal.json" guest < <(steps "$(guest_steps 5)")
grep -q "login refused" err-1.txt && fail "a login was refused"
head -n1 out-1.txt | grep -q '^HallScene ' || fail "the guest was not handed over to the fishing lobby"
# Started again, no input: the saved guest logs in by itself.
restart 2 5 "$res/settings/normal.json" "the saved guest"

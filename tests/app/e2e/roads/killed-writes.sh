# shellcheck shell=bash
# Roads killed at every file the client writes (shared/kill-sweep.sh). After
# each kill and a restart the account is in a state the road passes through:
# - free wealth (break the money box, one draw of the lucky bag): the box is
#   empty exactly when its 80,000 and its V币 price are in the account, and a
#   draw is counted exactly when its prize is paid;
# - the bank (deposit 12000, withdraw 10000): hand and bank are one of the
#   three holdings the road shows, never a sum other than the start.
# shellcheck source=../shared/kill-sweep.sh
source "$here/shared/kill-sweep.sh"
# shellcheck source=../shared/inputs.sh
source "$here/shared/inputs.sh"
free_wealth_input Lucky lucky-pass >free.json
sweep Lucky lucky-pass free.json "$account_of"'
state = a.get("features", {}).get("freeWealth", {})
box_paid = state.get("savings", 80000) == 0
extra = a["wealth"] - 20000 - (80000 if box_paid else 0)
assert a["gold"] == (10 - 6 if box_paid else 10), (a["gold"], state)  # the hall box row costs 6 V币
assert (extra in {0, 1000, 5000, 20000, 100000}) if state.get("luckyUsed", 0) else extra == 0, (a["wealth"], state)
'
bank_input Banker banker-pass >bank.json
sweep Banker banker-pass bank.json "$account_of"'
assert (a["wealth"], a["bankWealth"]) in {(20000, 0), (8000, 12000), (18000, 2000)}, (a["wealth"], a["bankWealth"])
'

# shellcheck shell=bash
# The shop's and the mail's writes killed one by one (shared/kill-sweep.sh).
# After each kill and a restart:
# - the shop (the 700 V币 pack paid, two horns for wealth): the V币 are in the
#   account exactly as often as the pack is counted paid, and the horns are
#   there exactly when their 2000 are gone;
# - the mail (one mail collected in its detail, the rest at once): each
#   attachment is in the account exactly when its mail says it was collected.
# shellcheck source=../shared/kill-sweep.sh
source "$here/shared/kill-sweep.sh"
# shellcheck source=../shared/inputs.sh
source "$here/shared/inputs.sh"
shop_input Buyer buyer-pass >shop.json
sweep Buyer buyer-pass shop.json "$account_of"'
packs = a.get("features", {}).get("mall", {}).get("recharges", {}).get("3", 0)
assert a["gold"] == 10 + 700 * packs, (a["gold"], packs)
horns = a["items"].get("3", 0)
assert (a["wealth"], horns) in {(20000, 0), (18000, 2)}, (a["wealth"], horns)
'
cat >mail-collect.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Mailer mail-pass),
$(mail_collect_steps)]}
JSON
# The seeded mailbox of zeph.json, by mail id: the welcome mail (50000 and two
# horns), the daily mail (a horn), the diamond mail (10 diamonds).
sweep Mailer mail-pass mail-collect.json "$account_of"'
mails = a.get("features", {}).get("mail", {}).get("mails", [])
got = {m["Id"] for m in mails if m.get("Attachment", {}).get("Acquired")}
assert a["wealth"] == 20000 + (50000 if 1 in got else 0), (a["wealth"], got)
assert a["diamond"] == (10 if 3 in got else 0), (a["diamond"], got)
assert a["items"].get("2", 0) == 3 + (2 if 1 in got else 0) + (1 if 2 in got else 0), (a["items"], got)
'

# shellcheck shell=bash
# Zeph edition with the daily pop-up queue on: the sign-in pops up after the
# login and signs for day 1; the Task button's dialog claims the top row's
# reward; the Rank button (in the bottom bar's more pop-up) opens the rank
# dialog on its first tab, the wealth ranking. The next login holds what
# the sign-in and the claim paid.
settings zeph "$(one_account Signer signer-pass)" \
  's["switchOptions"] = s.get("switchOptions", 0) | 256  # the daily pop-up queue' \
  's["bool"]["7"] = True   # the task button and the task entry of the queue' \
  's["bool"]["17"] = True  # the rank button' >zeph.json
# The queue shows the sign-in, the activity centre, the task dialog, the prize
# wheel and the guide in turn; the run closes them, then opens the task dialog
# by its button. The first row's claim button is tapped where it stands (every
# row's button has the same name); the more button likewise.
play 1 40 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Signer signer-pass),
  {"tap": "signin_btn"}, {"wait": 5}, {"tap": "back_btn"}, {"wait": 1.5},
  {"tap": "close_btn"}, {"wait": 1.5}, {"tap": "back_btn"}, {"wait": 1.5}, {"back": true}, {"wait": 1.5},
  {"back": true}, {"wait": 1.5}, {"tap": "TaskBtnLayer"}, {"wait": 2}, {"tap": "quest_list/item_get_reward"}, {"wait": 5}, {"tap": "back_btn"},
  {"wait": 1.5}, {"tap": "PluginMoreLayer/btn"}, {"wait": 1}, {"tap": "RankBtnLayer"}, {"wait": 3}]}
JSON
grep -q "local plaza: user $user signed in to class 1, day 1 of the run" err-1.txt || fail "the pop-up did not sign in"
quest=$(grep -o "local plaza: user $user claimed quest [0-9]*" err-1.txt | grep -o '[0-9]*$')
[ -n "$quest" ] || fail "no task reward was claimed"
expected=$(python3 - zeph.json "$quest" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))["localPlaza"]
f = s["features"]
day1 = sum(g["Count"] for g in f["signIn"]["classes"]["1"]["rewards"][0]["Gifts"] if g["Type"] == 0)
quest = next(q for q in f["quests"]["list"] if q["QuestId"] == int(sys.argv[2]))
paid = sum(i["Param1"] for i in quest["Package"]["PackageItem"] if i["PackageType"] == 0)
print(s["newAccount"]["wealth"] + day1 + paid)
PY
)
grep -q "local plaza: user $user holds $expected in hand" err-1.txt || fail "the account does not hold $expected"
grep -q 'RankListLayer' out-1.txt || fail "the rank dialog is not shown"
grep -q 'Text "textWealth" visible' out-1.txt || fail "the rank dialog does not show the wealth ranking"
grep -q "Text \"textStatus\" visible text=\"$((expected / 10000))万\"" out-1.txt ||
  fail "the own row does not show the user's wealth"
relogin_holds 2 signer-pass "$expected"

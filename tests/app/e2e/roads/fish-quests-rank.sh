# shellcheck shell=bash
# Normal edition: a guest in the fishing lobby (its intro and guest card
# closed) opens the quest dialog by the
# task button and claims the first finished quest, at the top of the list
# (its wealth reaches the
# account file), opens the rankings by the rank button that the published
# channel table places, praises the top player, leaves, joins and leaves
# the activity ranking, and last opens the activity centre.
cat >social.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.3 0.8),
  {"tap": "BtnTask"}, {"wait": 1}, {"tap": "scrollviewTask/btnTask", "index": 1}, {"wait": 4},
  {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnRank"}, {"wait": 1.5}, {"tap": "listviewRanking/btnPraise", "index": 1}, {"wait": 0.5},
  {"tap": "btnLeave"}, {"wait": 0.5}, {"tap": "btnJoin"}, {"wait": 0.8}, {"tap": "btnLeave"}, {"wait": 1},
  {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnActivity"}, {"wait": 1.5}]}
JSON
run_fast 1 22 "$res/settings/normal.json" --input social.json --dump-scene || fail "exit code $?"
expect_login 1 guest
start=$(holdings 1 | head -n1 | cut -d' ' -f1)
grep -q "local plaza: user $user claimed quest 1" err-1.txt || fail "the finished quest was not claimed"
account_check "$user" "the account file does not hold the claim, the praise and the ranking status" "$start" <<'PY'
assert a["wealth"] == int(args[0]) + 2000, (a["wealth"], args[0])
assert a["features"]["quests"]["1"]["rewarded"] is True, a["features"]["quests"]
ranks = a["features"]["ranks"]
assert sum(ranks["praised"].values()) == 1, ranks
assert ranks["status"]["5"] == 0, ranks
PY
grep -q '"LayerActivity"' out-1.txt || fail "the activity centre is not open"
grep -q '"NodeActiveBtn_1"' out-1.txt || fail "the activity centre shows no tab"

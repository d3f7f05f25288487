# shellcheck shell=bash
# Zeph edition, the 28-day sign-in from the hall's bar. Without a bound mobile
# number the backend refuses the record: the hall says why, and the calendar
# reads its days 1 to 7 with no amount rather than "1" and ".0" everywhere.
# With one, the dialog opens by itself on an unsigned day, its days and
# amounts are those of the deployment's rows, and the first tap on its sign
# button claims the day.
settings zeph "$(one_account Plain plain-pass)" >plain.json
steps "$(login_steps Plain plain-pass)" '{"tap": "NeritSignInBtnLayer"}' '{"wait": 1}' >plain-steps.json
run_fast 1 6 plain.json --input plain-steps.json --dump-scene || fail "run 1 exit code $?"
grep -q "绑定手机后才可参加签到活动" out-1.txt || fail "the refused record is not told"
grep -q '"nodeSignInDay3"' out-1.txt || fail "the sign-in dialog did not open"
grep -q 'Text "numDayCount" visible text="3"' out-1.txt || fail "the third day does not read 3"
grep -q 'TextAtlas "numItemAmount" visible text="\.0"' out-1.txt && fail "a day shows the amount .0 of no record"
rm -rf data && mkdir data
settings zeph "$(one_account Bound bound-pass)" 'lp["accounts"][0]["phone"] = "13800138000"' >bound.json
day3=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["localPlaza"]["features"]["neritSignIn"]["rewards"][2]["Gifts"][0]["Count"])' bound.json)
steps "$(login_steps Bound bound-pass)" >look.json
run_fast 2 4 bound.json --input look.json --dump-scene || fail "run 2 exit code $?"
grep -A4 '"nodeSignInDay3"' out-2.txt | grep -q "numItemAmount\" visible text=\"\\.$day3\"" ||
  fail "the third day does not show its amount $day3"
play 3 6 bound.json account < <(steps "$(password_login bound-pass)" '{"tap": "btnClickToSignIn"}' '{"wait": 1}')
grep -q "local plaza: user $user signed the 28-day sign-in 20180720, day 1" err-3.txt || fail "the first tap did not sign"

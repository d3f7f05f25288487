#!/usr/bin/env bash
# The main road end to end, as a tester runs the built client on the embedded
# local deployment (no server):
#   main_road.sh MODE GAMECENTER RESDIR WORKDIR
# Exit 0: passed, anything else: failed.
set -uo pipefail
mode=$1 bin=$2 res=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
cd "$work"
fail() { echo "FAIL: $*"; for f in out*.txt err*.txt; do echo "--- $f"; cat "$f"; done; exit 1; }
# Every run ends by --seconds of client time (longer than its script); the outer
# time-out only catches a client that stopped running frames at all.
# run_fast: one run of the client on the virtual clock (--fast), its output in
# out-N.txt / err-N.txt. The plaza and the table answer at frames, and while
# HTTP is in flight the virtual clock stands still, so the loopback web
# service's replies are not outrun.
run_fast() {  # run_fast N SECONDS SETTINGS [options...]
  local n=$1 seconds=$2 settings=$3; shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 60 "$bin" --headless --fast --seconds "$seconds" \
    --settings "$settings" --data "$PWD/data" "$@" >"out-$n.txt" 2>"err-$n.txt"
}
# "HAND BANK" per line, each time the local plaza reports the holdings of $user in run N.
holdings() { grep -o "local plaza: user $user holds [0-9]* in hand and [0-9]* in the bank" "err-$1.txt" |
  sed -E 's/.* holds ([0-9]+) in hand and ([0-9]+) in the bank/\1 \2/'; }
logged_in() { grep -o 'local plaza: user [0-9]* logged in' "err-$1.txt" | tail -n1 | grep -o '[0-9]\+'; }
# expect_login N WHO: user is the user run N logged in; the run fails when none
# did ("the WHO did not log in").
expect_login() { user=$(logged_in "$1"); [ -n "$user" ] || fail "the $2 did not log in"; }
# settings EDITION PYTHON...: the edition's deployment settings (normal, zeph)
# changed by the lines of Python given (s: the settings, lp: their local plaza).
settings() {
  local edition=$1; shift
  python3 - "$res/settings/$edition.json" "$@" <<'PY'
import hashlib, json, sys
s = json.load(open(sys.argv[1]))
lp = s["localPlaza"]
exec("\n".join(sys.argv[2:]))
print(json.dumps(s, ensure_ascii=False))
PY
}
# one_account NAME PASSWORD: the Python line that makes it the deployment's only account.
one_account() { printf 'lp["accounts"] = [{"account": "%s", "passwordMd5": hashlib.md5(b"%s").hexdigest()}]' "$1" "$2"; }
# setting FILE KEY...: the value under those keys of a settings file.
setting() {
  python3 - "$@" <<'PY'
import json, sys
v = json.load(open(sys.argv[1]))
for k in sys.argv[2:]:
    v = v[k]
print(v)
PY
}
# Input steps. steps STEP...: an input script of the steps given, after half a second.
steps() { local IFS=,; echo "{\"steps\": [{\"wait\": 0.5},$*]}"; }
# The login by name and password, the hall's 3 s after it.
login_steps() { echo '{"type": "account_textfield", "text": "'"$1"'"}, {"type": "pwd_textfield", "text": "'"$2"'"}, {"tap": "login_btn"}, {"wait": 3}'; }
# A restart's login: the name box holds the saved name, the password is typed.
password_login() { echo '{"type": "pwd_textfield", "text": "'"$1"'"}, {"tap": "login_btn"}, {"wait": 3}'; }
# The guest login, asked once, then WAIT seconds (3 unless given).
guest_steps() { echo '{"tap": "guest_login_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": '"${1:-3}"'}'; }
# A new guest in the fishing lobby: the first-login intro and the guest card closed, A and B seconds after each.
lobby_steps() { echo "$(guest_steps), "'{"tap": "btn_close"}, {"wait": '"$1"'}, {"tap": "btn_close"}, {"wait": '"$2"'}'; }

case $mode in
  guest)
    # Normal edition: the first guest login asks once, then hands over to the fishing lobby.
    steps "$(guest_steps 5)" >guest.json
    run_fast 1 7 "$res/settings/normal.json" --input guest.json --dump-scene || fail "first run exit code $?"
    expect_login 1 guest
    first=$user
    grep -q "login refused" err-1.txt && fail "a login was refused"
    head -n1 out-1.txt | grep -q '^HallScene ' || fail "the guest was not handed over to the fishing lobby"
    # Started again, no input: the saved guest logs in by itself.
    run_fast 2 5 "$res/settings/normal.json" || fail "second run exit code $?"
    [ "$(logged_in 2)" = "$first" ] || fail "the restart did not log the saved guest in"
    ;;
  zeph-password)
    # Zeph edition: a wrong password shows the plaza's message, the right one reaches the hall scene.
    # Typing adds to a box's text; a new start in the name box empties the password box.
    settings zeph "$(one_account Player1 right-pass)" >zeph.json
    cat >login.json <<'JSON'
{"steps": [{"wait": 0.5},
  {"type": "account_textfield", "text": "Player1"}, {"type": "pwd_textfield", "text": "wrong-pass"},
  {"tap": "login_btn"}, {"wait": 2}, {"tap": "btn_ok"}, {"wait": 0.5},
  {"type": "account_textfield", "text": ""},
  {"type": "pwd_textfield", "text": "right-pass"}, {"tap": "login_btn"}, {"wait": 5}]}
JSON
    run_fast 1 9 zeph.json --input login.json --dump-scene || fail "exit code $?"
    grep -q "login refused" err-1.txt || fail "the wrong password was not refused"
    [ -n "$(logged_in 1)" ] || fail "the right password did not log in"
    head -n1 out-1.txt | grep -q '^HallScene ' || fail "the running scene is not the hall scene"
    ;;
  killed-login)
    # A client killed during its automatic login loses no saved account.
    steps "$(guest_steps 5)" >guest.json
    run_fast 1 7 "$res/settings/normal.json" --input guest.json || fail "first run exit code $?"
    expect_login 1 guest
    first=$user
    for delay in 0.05 0.1 0.2 0.4; do
      env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --headless --seconds 5 --data "$PWD/data" --settings "$res/settings/normal.json" \
        >out-k.txt 2>err-k.txt &
      pid=$!
      sleep "$delay"
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    done
    run_fast 3 5 "$res/settings/normal.json" || fail "run after the kills exit code $?"
    [ "$(logged_in 3)" = "$first" ] || fail "the saved guest was lost"
    ;;
  battle)
    # Zeph edition: log in, the fishing game, its first room; fire for a minute of client time holding the field,
    # then leave by the back key and yes.
    settings zeph "$(one_account Fisher fisher-pass)" >zeph.json
    cat >battle.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Fisher fisher-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"hold": [682, 520], "seconds": 60}, {"wait": 2},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
    run_fast 1 85 zeph.json --input battle.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local plaza: user $user sits in room 4101" err-1.txt || fail "the room was not entered"
    ledger=$(grep -o "local fish table: user $user stood up: .*" err-1.txt | tail -n1)
    [ -n "$ledger" ] || fail "the user did not leave the table"
    read -r start spent paid now < <(echo "$ledger" |
      sed -E 's/.*wealth ([0-9]+) at the start, spent ([0-9]+), paid ([0-9]+), wealth ([0-9]+) now.*/\1 \2 \3 \4/')
    echo "ledger: start $start, spent $spent, paid $paid, now $now"
    [ "$spent" -gt 0 ] || fail "nothing was fired"
    [ "$paid" -gt 0 ] || fail "nothing was caught in a minute of fire"
    [ "$now" -eq $((start - spent + paid)) ] || fail "the wealth $now is not $start - $spent + $paid"
    grep -q "local plaza: user $user left the game with wealth $now" err-1.txt || fail "the account did not keep $now"
    # Back in the hall, no battle left in the scene.
    head -n1 out-1.txt | grep -q '^HallScene ' || fail "the hall did not come back after the battle"
    grep -q 'GameScene' out-1.txt && fail "the battle is still in the scene"
    # Started again (the name box holds the saved name), the same password: the
    # account carries the wealth the table left.
    steps "$(password_login fisher-pass)" >login.json
    run_fast 2 4 zeph.json --input login.json --dump-scene || fail "second run exit code $?"
    [ "$(logged_in 2)" = "$user" ] || fail "the restart did not log the account in"
    grep -q "local plaza: user $user logged in, wealth $now\$" err-2.txt || fail "the account lost the wealth $now"
    ;;
  bank)
    # Zeph edition: a new account opens the bank by its button, logs in with the
    # bank password it starts with, deposits and withdraws; the next login's
    # account holds what the bank left, hand and bank adding up to the start.
    settings zeph "$(one_account Banker banker-pass)" >zeph.json
    bank_pwd=$(setting zeph.json localPlaza newAccount bankPassword)
    # From 20000 in hand: - twice (to 8000 in hand), deposit 12000; + once (to 18000), withdraw 10000.
    cat >bank.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Banker banker-pass),
  {"tap": "BankBtnLayer"}, {"wait": 1},
  {"type": "bank_pwd_textfield", "text": "$bank_pwd"}, {"tap": "login_btn"}, {"wait": 1},
  {"tap": "cut_btn"}, {"tap": "cut_btn"}, {"tap": "deposit_btn"}, {"wait": 1.5},
  {"tap": "add_btn"}, {"tap": "withdraw_btn"}, {"wait": 1.5}]}
JSON
    run_fast 1 12 zeph.json --input bank.json --dump-scene || fail "exit code $?"
    expect_login 1 account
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
    run_fast 2 4 zeph.json --input login.json || fail "second run exit code $?"
    [ "$(logged_in 2)" = "$user" ] || fail "the restart did not log the account in"
    [ "$(holdings 2)" = "18000 2000" ] || fail "the account after the restart holds $(holdings 2), not 18000 and 2000"
    ;;
  fish-quests-rank)
    # Normal edition: a guest in the fishing lobby (its intro and guest card
    # closed) opens the quest dialog by the
    # task button and claims the first finished quest, at the top of the list
    # (its wealth reaches the
    # account file), opens the rankings by the rank button that the published
    # channel table places, praises the top player, leaves, joins and leaves
    # the activity ranking, and last opens the activity centre.
    cat >social.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.3 0.8),
  {"tap": "BtnTask"}, {"wait": 1}, {"hold": [1042, 509], "seconds": 0.1}, {"wait": 4},
  {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnRank"}, {"wait": 1.5}, {"hold": [1182, 419], "seconds": 0.1}, {"wait": 0.5},
  {"tap": "btnLeave"}, {"wait": 0.5}, {"tap": "btnJoin"}, {"wait": 0.8}, {"tap": "btnLeave"}, {"wait": 1},
  {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnActivity"}, {"wait": 1.5}]}
JSON
    run_fast 1 22 "$res/settings/normal.json" --input social.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    start=$(holdings 1 | head -n1 | cut -d' ' -f1)
    grep -q "local plaza: user $user claimed quest 1" err-1.txt || fail "the finished quest was not claimed"
    python3 - data/local-plaza/accounts.json "$user" "$start" <<'PY' || fail "the account file does not hold the claim, the praise and the ranking status"
import json, sys
a = next(a for a in json.load(open(sys.argv[1]))["accounts"] if a["userId"] == int(sys.argv[2]))
assert a["wealth"] == int(sys.argv[3]) + 2000, (a["wealth"], sys.argv[3])
assert a["features"]["quests"]["1"]["rewarded"] is True, a["features"]["quests"]
ranks = a["features"]["ranks"]
assert sum(ranks["praised"].values()) == 1, ranks
assert ranks["status"]["5"] == 0, ranks
PY
    grep -q '"LayerActivity"' out-1.txt || fail "the activity centre is not open"
    grep -q '"NodeActiveBtn_1"' out-1.txt || fail "the activity centre shows no tab"
    ;;
  fishing-bank)
    # Normal edition: a guest in the fishing lobby opens the bank by its button,
    # types the bank password it starts with, deposits one step and withdraws
    # half a step back; the restart's account holds what the bank left.
    bank_pwd=$(setting "$res/settings/normal.json" localPlaza newAccount bankPassword)
    # From 20000 in hand: - once (to 10000 in hand), deposit 10000; + once (all 10000 back), withdraw.
    cat >bank.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.8 0.8), {"tap": "BtnBank"}, {"wait": 1}, {"type": "textfieldPassword", "text": "$bank_pwd"}, {"tap": "btnLogin"}, {"wait": 1},
  {"tap": "btnReduce"}, {"tap": "btnYes"}, {"wait": 1.5}, {"tap": "btnAdd"}, {"tap": "btnYes"}, {"wait": 1.5},
  {"tap": "btnReduce"}, {"tap": "btnYes"}, {"wait": 1.5}]}
JSON
    run_fast 1 14 "$res/settings/normal.json" --input bank.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    mapfile -t seen < <(holdings 1 | uniq)
    printf 'holdings: %s\n' "${seen[@]}"
    [ "${#seen[@]}" -ge 4 ] || fail "expected the login and three bank moves, saw ${#seen[@]} holdings"
    [ "${seen[1]}" = "10000 10000" ] || fail "the deposit did not leave 10000 and 10000"
    [ "${seen[2]}" = "20000 0" ] || fail "the withdrawal did not take the 10000 back"
    [ "${seen[3]}" = "10000 10000" ] || fail "the second deposit did not leave 10000 and 10000"
    grep -q 'TextAtlas "numBankWealth" visible text="10000"' out-1.txt || fail "the bank does not show 10000 in the bank"
    run_fast 2 5 "$res/settings/normal.json" || fail "second run exit code $?"
    [ "$(logged_in 2)" = "$user" ] || fail "the restart did not log the saved guest in"
    [ "$(holdings 2 | head -n1)" = "10000 10000" ] || fail "the account after the restart holds $(holdings 2), not 10000 and 10000"
    ;;
  fish-relief)
    # Normal edition: a guest who starts with 1000 in hand and 500 V币 opens the
    # relief dialog by the lobby's relief button and claims; opens it again and
    # follows its fortune-cat link, buys the cat frame and collects the draw;
    # then draws the lucky-bag wheel once from the lottery button. The account
    # file after a restart holds the relief, the draws' wealth and the V币 paid.
    settings normal 'lp["newAccount"]["wealth"] = 1000' 'lp["newAccount"]["gold"] = 500' >normal.json
    cat >relief.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.8 0.8), {"tap": "BtnRelief"}, {"wait": 1.5}, {"tap": "btnGet"}, {"wait": 4},
  {"tap": "BtnRelief"}, {"wait": 1.5}, {"tap": "btnArea1"}, {"wait": 1.5}, {"tap": "btnBuy"}, {"wait": 0.5},
  {"tap": "btn_ok"}, {"wait": 7}, {"tap": "btnGetReward"}, {"wait": 4}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "BtnLottery"}, {"wait": 1.5}, {"tap": "btnLottery"}, {"wait": 7}]}
JSON
    run_fast 1 36 normal.json --input relief.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    grep -q "local plaza: user $user claimed relief of 2000" err-1.txt || fail "the relief was not claimed"
    cat=$(grep -o "local plaza: user $user drew [0-9]* in lottery 90" err-1.txt | grep -o 'drew [0-9]*' | grep -o '[0-9]*')
    [ -n "$cat" ] || fail "the fortune cat did not draw"
    wheel=$(grep -o "local plaza: user $user drew [0-9]* in lottery 47" err-1.txt | grep -o 'drew [0-9]*' | grep -o '[0-9]*')
    [ -n "$wheel" ] || fail "the lucky-bag wheel did not draw"
    grep -q 'Text "numLotteryCount_1" visible text="2"' out-1.txt || fail "the wheel does not show 2 draws left"
    run_fast 2 4 normal.json || fail "second run exit code $?"
    python3 - data "$user" $((3000 + cat + wheel)) <<'PY' || fail "the account file does not hold the relief, the draws and the V币 paid"
import glob, json, sys
accounts = json.load(open(glob.glob(sys.argv[1] + "/**/accounts.json", recursive=True)[0]))["accounts"]
a = [a for a in accounts if str(a.get("userId", a.get("id"))) == sys.argv[2]][0]
assert a["wealth"] == int(sys.argv[3]), (a["wealth"], sys.argv[3])
assert a["gold"] == 500 - 280, a["gold"]
PY
    ;;
  fish-auto-withdraw)
    # Normal edition: a guest with 10010 opens the bank from the fishing lobby,
    # remembers its password, switches the automatic withdraw on and deposits
    # 10000; in the first fishing room it fires the last 10 away, and the bank
    # withdraws on its own: the battle's tip says "银行自动取款". The table
    # catches next to nothing and seats no other player here, so the last 10
    # run out whatever the random draws are.
    settings normal 'lp["newAccount"]["wealth"] = 10010' 'table = lp["features"].setdefault("fishTable", {})' \
      'table["returnRate"] = 0.01' 'table["players"] = {"count": 0}' >normal.json
    bank_pwd=$(setting normal.json localPlaza newAccount bankPassword)
    cat >auto.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.8 0.8), {"tap": "BtnBank"}, {"wait": 1}, {"type": "textfieldPassword", "text": "$bank_pwd"},
  {"tap": "checkboxRemember"}, {"tap": "btnLogin"}, {"wait": 1}, {"tap": "checkboxAuto"},
  {"tap": "btnReduce"}, {"tap": "btnYes"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 1},
  {"hold": [550, 390], "seconds": 0.1}, {"wait": 1.5}, {"tap": "panelRoom"}, {"wait": 5},
  {"hold": [682, 520], "seconds": 40}, {"wait": 3}]}
JSON
    run_fast 1 62 normal.json --input auto.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    grep -q "local plaza: user $user holds 10 in hand and 10000 in the bank" err-1.txt || fail "the deposit did not leave 10 and 10000"
    grep -q "local plaza: user $user sits in room" err-1.txt || fail "no fishing room was entered"
    grep -q 'tex_tip.*text="银行自动取款10000金蛋"' out-1.txt || fail "the battle's tip does not say 银行自动取款10000金蛋"
    ;;
  shop)
    # Zeph edition: the hall's add-V币 button opens the shop on its gold page; a
    # pack is paid through the local payment channel (one channel: paid at once)
    # and its V币 reach the account; the tools page sells the small horn at its
    # special price for wealth (two with the plus button); the account file then
    # holds the new V币, wealth and items.
    settings zeph "$(one_account Buyer buyer-pass)" >zeph.json
    cat >shop.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Buyer buyer-pass),
  {"tap": "add_gold_btn"}, {"wait": 1}, {"tap": "gold_3"}, {"wait": 3},
  {"tap": "shop_btn_tool"}, {"wait": 1}, {"tap": "tool_3"}, {"wait": 1}, {"tap": "plus_btn"}, {"wait": 0.3},
  {"tap": "buy_btn"}, {"wait": 3}]}
JSON
    run_fast 1 16 zeph.json --input shop.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local plaza: user $user ordered recharge 3" err-1.txt || fail "no order for the 700 V币 pack"
    grep -q "local plaza: user $user paid recharge 3" err-1.txt || fail "the payment did not pay the order"
    grep -q "local plaza: user $user bought item 3 x2 for wealth: code 0" err-1.txt || fail "the horns were not bought"
    python3 - data <<'PY' || fail "the account file does not hold the purchases"
import glob, json, sys
accounts = json.load(open(glob.glob(sys.argv[1] + "/**/accounts.json", recursive=True)[0]))["accounts"]
a = [a for a in accounts if a.get("account") == "Buyer"][0]
assert a["gold"] == 10 + 700, a["gold"]
assert a["wealth"] == 20000 - 2 * 1000, a["wealth"]
assert a["items"].get("3") == 2, a["items"]
PY
    ;;
  free-wealth)
    # Zeph edition: the relief button, its money-box link, breaking the box
    # (its V币 price) pays the savings; the lottery button's wheel draws once;
    # the next login holds what both paid.
    settings zeph "$(one_account Lucky lucky-pass)" >zeph.json
    cat >free.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Lucky lucky-pass),
  {"tap": "ReliefBtnLayer"}, {"wait": 1}, {"tap": "money_box_btn"}, {"wait": 1.5},
  {"tap": "box_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 5},
  {"tap": "LotteryBtnLayer"}, {"wait": 2}, {"tap": "draw_btn"}, {"wait": 12}]}
JSON
    run_fast 1 32 zeph.json --input free.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local plaza: user $user broke the money box for 80000" err-1.txt || fail "the money box was not broken"
    grep -q "local plaza: user $user holds 100000 in hand" err-1.txt || fail "the savings were not paid into the hand"
    won=$(grep -o "local plaza: user $user drew [0-9]* in lottery 1" err-1.txt | grep -o 'drew [0-9]*' | grep -o '[0-9]*')
    [ -n "$won" ] || fail "the wheel did not draw"
    grep -q 'Text "count_text" visible text="2"' out-1.txt || fail "the wheel does not show 2 draws left"
    steps "$(password_login lucky-pass)" >login.json
    run_fast 2 4 zeph.json --input login.json || fail "second run exit code $?"
    grep -q "local plaza: user $user logged in, wealth $((100000 + won))\$" err-2.txt ||
      fail "the account does not hold 100000 + $won"
    ;;
  plugins)
    # Zeph edition: the hall's top and bottom bars show their plug-in buttons;
    # an account with a bound mobile number finds the 28-day sign-in open by
    # itself and signs day 1; the bank button opens the bank login; the next
    # login (signed today) opens no sign-in and the month-card button shows the
    # cards for sale.
    settings zeph "$(one_account Signer signer-pass)" 'lp["accounts"][0]["phone"] = "13800138000"' >zeph.json
    cat >sign.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Signer signer-pass),
  {"tap": "btnClickToSignIn"}, {"wait": 5},
  {"tap": "BankBtnLayer"}, {"wait": 1}]}
JSON
    run_fast 1 12 zeph.json --input sign.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    for button in NeritSignInBtnLayer LotteryBtnLayer MonthCardBtnLayer BankBtnLayer PackageBtnLayer ReliefBtnLayer \
                  RedPacketBtnLayer ActivityBtnLayer MessageBtnLayer TaskBtnLayer; do
      grep -q "\"$button\"" out-1.txt || fail "the bars show no $button"
    done
    grep -q "local plaza: user $user signed the 28-day sign-in 20180720, day 1" err-1.txt || fail "the 28-day sign-in was not signed"
    grep -q '"bank_pwd_textfield"' out-1.txt || fail "the bank button did not open the bank login"
    grep -q '"nodeSignInDay1"' out-1.txt && fail "the signed sign-in dialog is still in the scene"
    cat >card.json <<JSON
{"steps": [{"wait": 0.5}, $(password_login signer-pass),
  {"tap": "MonthCardBtnLayer"}, {"wait": 2}]}
JSON
    run_fast 2 7 zeph.json --input card.json --dump-scene || fail "second run exit code $?"
    cp out-2.txt list-2.txt
    [ "$(logged_in 2)" = "$user" ] || fail "the second run did not log the account in"
    grep -q '"nodeSignInDay1"' out-2.txt && fail "the sign-in opened by itself on a signed day"
    grep -q 'Text "amount" visible text="98"' out-2.txt || fail "the month-card dialog does not list the cards for sale"
    grep -q 'Text "dailyWealth" visible text="每日可领3000金蛋"' out-2.txt || fail "the month-card dialog shows no daily amount"
    # A third run buys a card through the local payment; reopened, the dialog shows the card held.
    cat >buy.json <<JSON
{"steps": [{"wait": 0.5}, $(password_login signer-pass),
  {"tap": "MonthCardBtnLayer"}, {"wait": 2}, {"tap": "buy_btn"}, {"wait": 3}, {"back": true}, {"wait": 1},
  {"tap": "MonthCardBtnLayer"}, {"wait": 2}]}
JSON
    run_fast 3 14 zeph.json --input buy.json --dump-scene || fail "third run exit code $?"
    grep -q "local plaza: user $user paid recharge 30[123]" err-3.txt || fail "the month card was not paid"
    grep -q 'Text "receive_days" visible text="剩余30天"' out-3.txt || fail "the reopened dialog does not show the card held"
    ;;
  signin-task-rank)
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
    cat >signin.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Signer signer-pass),
  {"tap": "signin_btn"}, {"wait": 5}, {"tap": "back_btn"}, {"wait": 1.5},
  {"tap": "close_btn"}, {"wait": 1.5}, {"tap": "back_btn"}, {"wait": 1.5}, {"back": true}, {"wait": 1.5},
  {"back": true}, {"wait": 1.5}, {"tap": "TaskBtnLayer"}, {"wait": 2}, {"hold": [1047, 549], "seconds": 0.1}, {"wait": 5}, {"tap": "back_btn"},
  {"wait": 1.5}, {"hold": [1280, 65], "seconds": 0.1}, {"wait": 1}, {"tap": "RankBtnLayer"}, {"wait": 3}]}
JSON
    run_fast 1 40 zeph.json --input signin.json --dump-scene || fail "exit code $?"
    expect_login 1 account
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
    steps "$(password_login signer-pass)" >login.json
    run_fast 2 4 zeph.json --input login.json || fail "second run exit code $?"
    grep -q "local plaza: user $user logged in, wealth $expected\$" err-2.txt || fail "the next login does not hold $expected"
    ;;
  mail)
    # Zeph edition: the message button's mail list, one mail read and collected
    # in its detail, the rest collected at once (the welcome mail's 50000 reach
    # the account); the settings turn the music off (kept in storage); a horn
    # broadcast typed with markup characters shows in the marquee as typed.
    settings zeph "$(one_account Mailer mail-pass)" >zeph.json
    # The last mail row drawn is the oldest mail still listed, an unread one with diamonds.
    # The more button is the last "btn" of the bars; the music switch is drawn over the sound switch.
    cat >mail.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Mailer mail-pass),
  {"tap": "MessageBtnLayer"}, {"wait": 1.5},
  {"tap": "mail_bg_image"}, {"wait": 1}, {"tap": "receive_btn"}, {"wait": 4.5},
  {"tap": "receive_btn"}, {"wait": 4.5}, {"back": true}, {"wait": 1},
  {"tap": "btn"}, {"wait": 1}, {"tap": "SettingBtnLayer"}, {"wait": 1}, {"tap": "on_btn"}, {"wait": 0.5},
  {"back": true}, {"wait": 1},
  {"tap": "edit_btn"}, {"wait": 1}, {"type": "message_textfield", "text": "大家好<我来了>&"},
  {"tap": "send_out_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 1}]}
JSON
    run_fast 1 24.5 zeph.json --input mail.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -Eq "local plaza: user $user read mail [0-9]+" err-1.txt || fail "no mail was read"
    grep -Eq "local plaza: user $user collected the attachment of mail [0-9]+" err-1.txt ||
      fail "the detail did not collect its mail"
    grep -q "local plaza: user $user collected 3 attachment rewards" err-1.txt || fail "collect-all did not collect"
    grep -q "local plaza: user $user holds 70000 in hand" err-1.txt || fail "the mail's wealth did not reach the account"
    grep -q "local plaza: user $user broadcast with a horn" err-1.txt || fail "the horn was not sent"
    grep -q 'RichText "" visible text=" [^"]*：大家好<我来了>& "' out-1.txt ||
      fail "the marquee does not show the broadcast as typed"
    python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d.get("sound-bg-switch") is False and d.get("sound-bg") == 0 else 1)' \
      data/UserDefault.json || fail "the music switch was not kept off"
    steps "$(password_login mail-pass)" >login.json
    run_fast 2 4 zeph.json --input login.json || fail "second run exit code $?"
    grep -q "local plaza: user $user logged in, wealth 70000\$" err-2.txt || fail "the account does not hold the mail's wealth"
    ;;
  game-box)
    # Zeph edition in the scripted hall: the box category opens the game-box
    # hall, whose create button makes a box of the first box game; the join page
    # types its number (the local plaza's first, 100001) and the box's table
    # seats the player. A second run signs up for the local match from the
    # match list; the room's near-start notice opens the start prompt, and
    # waiting puts the count-down bubble on the scene, which counts down.
    settings zeph 's["uint32"]["9"] = 2' "$(one_account boxer boxer-pass)" >zeph.json
    login="$(login_steps boxer boxer-pass),"
    cat >box.json <<JSON
{"steps": [{"wait": 0.5}, $login {"tap": "main_btn_30"}, {"wait": 2},
  {"tap": "create_game_box_btn"}, {"wait": 1}, {"tap": "create_btn"}, {"wait": 1},
  {"tap": "join_box_label"}, {"wait": 0.5},
  {"tap": "num_1_btn"}, {"tap": "num_0_btn"}, {"tap": "num_0_btn"}, {"tap": "num_0_btn"}, {"tap": "num_0_btn"}, {"tap": "num_1_btn"},
  {"wait": 3}]}
JSON
    run_fast 1 14 zeph.json --input box.json --dump-scene || fail "box run: exit code $?"
    expect_login 1 account
    head -n1 out-1.txt | grep -q '^GameBoxHallScene ' || fail "the game-box hall is not the running scene"
    grep -q "local plaza: user $user created box 100001 of game 296" err-1.txt || fail "no box was created"
    grep -q "local plaza: joining box 100001" err-1.txt || fail "the box number was not joined"
    grep -q "local plaza: user $user sits in room 2961" err-1.txt || fail "the box's table did not seat the player"
    [ "$(grep -c 'local plaza: joining box' err-1.txt)" = 1 ] || fail "the number was sent more than once"
    # Started again, the login comes back to the game-box hall; its records page
    # lists the deployment's record, whose rounds a tap shows.
    cat >records.json <<JSON
{"steps": [{"wait": 0.5}, $(password_login boxer-pass),
  {"tap": "game_box_record_btn"}, {"wait": 2}, {"tap": "record_row"}, {"wait": 1}, {"tap": "replay_btn"}, {"wait": 1}]}
JSON
    run_fast 3 10 zeph.json --input records.json --dump-scene || fail "records run: exit code $?"
    head -n1 out-3.txt | grep -q '^GameBoxHallScene ' || fail "the restart did not come back to the game-box hall"
    grep -q 'Text "round_text" visible text="第2局"' out-3.txt || fail "the record's rounds are not shown"
    # A round's replay is fetched into the replay folder and started from there.
    grep -q 'local plaza: replay 100001_[12] of game 296 written' err-3.txt || fail "the replay was not fetched"
    grep -q 'local plaza: replay of game 296 started from 100001_[12].ygs' err-3.txt || fail "the replay did not start"
    # A fresh install: the first run left the game-box hall as the last hall scene.
    rm -rf data && mkdir data
    cat >match.json <<JSON
{"steps": [{"wait": 0.5}, $login
  {"tap": "main_btn_40"}, {"wait": 2},
  {"tap": "sign_btn"}, {"wait": 2}, {"tap": "sign_btn"}, {"wait": 1}, {"tap": "btn_ok"}, {"wait": 4},
  {"tap": "wait_moment_btn"}, {"wait": 5}]}
JSON
    run_fast 2 22 zeph.json --input match.json --dump-scene || fail "match run: exit code $?"
    user=$(logged_in 2); [ -n "$user" ] || fail "the match run did not log in"
    grep -q "local plaza: user $user signed up for match room 9001" err-2.txt || fail "the sign-up did not reach the room"
    grep -q "local plaza: match room 9001 says its start is near" err-2.txt || fail "no near-start notice"
    shown=$(grep -o 'Text "timer" visible text="[0-9.]*"' out-2.txt | grep -o '[0-9]*\.[0-9]*')
    [ -n "$shown" ] || fail "no count-down bubble on the scene"
    left=$((10#${shown%.*} * 60 + 10#${shown#*.}))
    echo "bubble: $shown ($left s)"
    [ "$left" -gt 560 ] && [ "$left" -lt 598 ] || fail "the bubble shows $shown, not a count-down from 10 minutes"
    ;;
  killed-play)
    # A scripted login and battle killed at several moments: after every kill each
    # JSON file of the data folder still parses, no start finds a damaged file,
    # and the next start leaves no temporary file of an interrupted write behind.
    settings zeph "$(one_account Fisher fisher-pass)" >zeph.json
    # The first run logs in by name; later starts find the name saved and type the password only.
    play() {  # play NAME-STEPS
      echo '{"steps": [{"wait": 0.5}, '"$1 $(password_login fisher-pass)"', {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
        {"hold": [682, 520], "seconds": 20}, {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 3}]}'
    }
    play '{"type": "account_textfield", "text": "Fisher"},' >first.json
    play '' >play.json
    run_fast 1 40 zeph.json --input first.json || fail "first run exit code $?"
    grep -q "stood up" err-1.txt || fail "the first run did not play"
    check_data() {
      python3 - data <<'PY' || fail "a data file does not parse after a kill ($1)"
import json, os, sys
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        if name.endswith(".json"):
            json.load(open(os.path.join(folder, name), encoding="utf-8"))
PY
    }
    for delay in 0.2 0.5 0.9 1.4 2 2.8 3.6; do
      env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --headless --fast --seconds 40 --data "$PWD/data" --settings zeph.json \
        --input play.json >out-k.txt 2>>err-k.txt &
      pid=$!
      sleep "$delay"
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      check_data "$delay"
    done
    grep -q "cannot be read" err-k.txt && fail "a start after a kill found a damaged file"
    # What a kill between creating and renaming a temporary file leaves.
    echo '{"half": ' >data/UserDefault.json.tmp.999999999.1
    echo '{"accounts": [' >data/local-plaza/accounts.json.tmp.999999999.2
    steps "$(password_login fisher-pass)" >login.json
    run_fast 2 4 zeph.json --input login.json || fail "run after the kills exit code $?"
    [ -n "$(logged_in 2)" ] || fail "the account did not log in after the kills"
    check_data "after the kills"
    left=$(find data -name '*.tmp.*' | head -n1)
    [ -z "$left" ] || fail "a temporary file survived the start: $left"
    [ -z "$(find data -name '*.bad.*' | head -n1)" ] || fail "a data file was found damaged"
    # The player's files are the player's only: files 0600, the folders the client made 0700.
    loose=$(find data -mindepth 1 \( -type f ! -perm 600 \) -o \( -type d ! -perm 700 \) | head -n1)
    [ -z "$loose" ] || fail "readable by others: $loose ($(stat -c %a "$loose"))"
    ;;
  zeph-rooms)
    # Zeph edition: each fishing room entered by an account whose wealth fits it
    # (the middle and the top room overlap the first; the top one has no upper
    # limit). The account name starts with a lower-case letter, typed as it is.
    for entry in "4101 20000" "4102 20000" "4103 500000"; do
      read -r room wealth <<<"$entry"
      settings zeph "lp[\"newAccount\"][\"wealth\"] = $wealth" "$(one_account roomer roomer-pass)" >zeph.json
      rm -rf data && mkdir data
      cat >room.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps roomer roomer-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_$room"}, {"wait": 5},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 3}]}
JSON
      run_fast "$room" 16 zeph.json --input room.json --dump-scene || fail "room $room: exit code $?"
      user=$(logged_in "$room"); [ -n "$user" ] || fail "room $room: the account did not log in"
      grep -q "local plaza: user $user logged in, wealth $wealth\$" "err-$room.txt" || fail "room $room: not wealth $wealth"
      grep -q "local plaza: user $user sits in room $room\$" "err-$room.txt" || fail "room $room was not entered"
      grep -q "room entry refused" "err-$room.txt" && fail "room $room: an entry was refused"
      grep -q "local plaza: user $user left the game" "err-$room.txt" || fail "room $room: the battle was not left"
      head -n1 "out-$room.txt" | grep -q '^HallScene ' || fail "room $room: the hall did not come back"
    done
    ;;
  lobby_room)
    # Normal edition: a guest login reaches the fishing lobby and closes its
    # first-login intro and the guest card; the fishing game's icon opens its rooms; the arrows turn the carousel away and back to the
    # second room (the start room at the new guest's 20 000), which a tap
    # enters; 20 s of fire, then the back key and yes bring the same room layer back.
    cat >lobby_room.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5),
  {"hold": [550, 390], "seconds": 0.1}, {"wait": 1.5},
  {"tap": "btnRight"}, {"wait": 1.5}, {"tap": "btnLeft"}, {"wait": 1.5},
  {"tap": "panelRoom"}, {"wait": 5},
  {"hold": [682, 520], "seconds": 20}, {"wait": 2},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
    run_fast 1 45 "$res/settings/normal.json" --input lobby_room.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    grep -q "local plaza: user $user sits in room 4162" err-1.txt || fail "the second fishing room was not entered"
    grep -q "local fish table: user $user stood up: .*spent [1-9]" err-1.txt || fail "nothing was fired in the battle"
    grep -q "local plaza: user $user left the game" err-1.txt || fail "the battle was not left"
    head -n1 out-1.txt | grep -q '^HallScene ' || fail "the fishing lobby did not come back"
    grep -q 'GameScene' out-1.txt && fail "the battle is still in the scene"
    grep -q '^    LayerRoom ' out-1.txt || fail "the room layer is not shown again"
    # The room in front is the one left: only its layout is visible.
    [ "$(grep -A8 'Node "root" visible' out-1.txt | grep -o 'textRoomName" visible text="[^"]*"')" = \
      'textRoomName" visible text="进阶渔场"' ] || fail "the second room is not in front again"
    ;;
  fish-shop)
    # Normal edition: the lobby's add-V币 button opens the shop on the V币 page;
    # the first pack (60 V币, recharge 181) pays at once on the one local
    # channel; the item page's first entry (the trumpet, item 2) is bought with
    # the new guest's wealth. A restart logs the guest in holding both.
    cat >shop.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5),
  {"tap": "add_gold_btn"}, {"wait": 1}, {"hold": [462, 470], "seconds": 0.1}, {"wait": 6},
  {"tap": "btnDefault"}, {"wait": 1}, {"hold": [462, 470], "seconds": 0.1}, {"wait": 1},
  {"tap": "btnBuy"}, {"wait": 3}]}
JSON
    run_fast 1 20 "$res/settings/normal.json" --input shop.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    grep -q "local plaza: user $user paid recharge 181" err-1.txt || fail "the V币 pack was not paid"
    grep -q "local plaza: user $user bought item 2 x1 for wealth: code 0" err-1.txt || fail "the item was not bought"
    run_fast 2 5 "$res/settings/normal.json" --dump-scene || fail "second run exit code $?"
    [ "$(logged_in 2)" = "$user" ] || fail "the restart did not log the guest in"
    python3 - data/local-plaza/accounts.json "$user" "$res/settings/normal.json" <<'PY' || fail "the account does not hold the pack and the item"
import json, sys
a = next(a for a in json.load(open(sys.argv[1]))["accounts"] if a["userId"] == int(sys.argv[2]))
# What a new account holds of the horn: its starting items and the user centre's starter gifts.
lp = json.load(open(sys.argv[3]))["localPlaza"]
horns = int(lp["newAccount"].get("items", {}).get("2", 0))
horns += sum(g["count"] for g in lp["features"].get("userCentre", {}).get("starterItems", []) if g["itemId"] == 2)
assert a["gold"] == 10 + 60, a["gold"]
assert a["items"].get("2") == horns + 1, (a["items"], horns)
PY
    grep -A1 'ImageView "gold_bg_img" visible' out-2.txt | grep -q 'text="70"' || fail "the lobby does not show 70 V币"
    ;;
  fish-monthcard-vip)
    # Normal edition: the lobby's month-card button; the first card (59 yuan,
    # recharge 130) pays at once on the local channel, which brings VIP level 1
    # (its level-up show is tapped away); the held card's wealth of the day is
    # collected. Then the VIP button; level 1's package (10 V币, mall row 191)
    # is bought with the new guest's V币. A restart logs the guest in holding
    # the card, the VIP points and the package.
    cat >card.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5),
  {"tap": "BtnMonthCard"}, {"wait": 1.5}, {"hold": [355, 363], "seconds": 0.1}, {"wait": 5},
  {"hold": [60, 700], "seconds": 0.1}, {"wait": 1},
  {"tap": "btnGetReward"}, {"wait": 4.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "BtnVip"}, {"wait": 1}, {"tap": "btnBuy"}, {"wait": 0.8}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
    run_fast 1 30 "$res/settings/normal.json" --input card.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    grep -q "local plaza: user $user paid recharge 130" err-1.txt || fail "the month card was not paid"
    grep -q "local plaza: user $user has VIP level 1 with 590 points" err-1.txt || fail "the recharge brought no VIP level"
    grep -q "local plaza: user $user collected the month card's 15000" err-1.txt || fail "the day's wealth was not collected"
    grep -q "local plaza: user $user bought mall row 191 x1: code 0" err-1.txt || fail "the VIP package was not bought"
    grep -q 'LayerVipUpgrade' out-1.txt && fail "the level-up show is still up"
    grep -q 'Text "numVipLevelSilver" visible text="1"' out-1.txt || fail "the VIP dialog does not show level 1"
    grep -q 'Text "numVipLevelGolden" visible text="2"' out-1.txt || fail "the VIP dialog does not show the next level"
    run_fast 2 5 "$res/settings/normal.json" --dump-scene || fail "second run exit code $?"
    [ "$(logged_in 2)" = "$user" ] || fail "the restart did not log the guest in"
    python3 - data/local-plaza/accounts.json "$user" "$res/settings/normal.json" <<'PY' || fail "the account does not hold the card, the points and the package"
import json, sys
a = next(a for a in json.load(open(sys.argv[1]))["accounts"] if a["userId"] == int(sys.argv[2]))
lp = json.load(open(sys.argv[3]))["localPlaza"]
start = lp["newAccount"]
assert a["gold"] == start.get("gold", 0) - 10, a["gold"]
assert a["wealth"] == start["wealth"] + 450000 + 15000 + 20000, a["wealth"]
assert a["features"]["vip"]["point"] == 590, a["features"]
card = a["features"]["monthCard"]
assert card["rechargeId"] == 130 and card["daysLeft"] == 29 and card["lastReceived"], card
PY
    ;;
  user-centre)
    # Zeph edition: the user centre from the head panel binds a phone with the
    # deployment's SMS code, renames with the starter rename card and equips the
    # starter head frame in the backpack; the next login shows all three.
    settings zeph "$(one_account Centre centre-pass)" >zeph.json
    sms=$(setting zeph.json localPlaza smsCode)
    cat >centre.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Centre centre-pass),
  {"tap": "head_bt"}, {"wait": 1},
  {"tap": "bind_mobile_btn"}, {"wait": 1},
  {"type": "mobile_num_textfield", "text": "13800138000"}, {"tap": "obtain_btn"}, {"wait": 1},
  {"type": "verify_code_textfield", "text": "$sms"}, {"tap": "save_btn"}, {"wait": 1}, {"tap": "btn_ok"}, {"wait": 0.5},
  {"tap": "rename_btn"}, {"wait": 1}, {"type": "nickname_textfield", "text": "深海猎手"}, {"tap": "sure_btn"}, {"wait": 1},
  {"tap": "packet_label"}, {"wait": 2}, {"tap": "item_2207"}, {"wait": 0.5}, {"tap": "item_action_btn"}, {"wait": 1}]}
JSON
    run_fast 1 16 zeph.json --input centre.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local web: user $user bound a mobile number" err-1.txt || fail "the phone was not bound"
    grep -q "local plaza: user $user renamed" err-1.txt || fail "the account was not renamed"
    grep -q "local plaza: user $user equipped item 2207 in slot 41002" err-1.txt || fail "the head frame was not equipped"
    # Started again: the head panel, the profile and the backpack show what was kept. With its phone
    # bound the account is offered the 28-day sign-in at login; signing closes it.
    steps "$(password_login centre-pass)" \
      '{"tap": "btnClickToSignIn"}, {"wait": 5}, {"tap": "head_bt"}, {"wait": 1.5}, {"tap": "packet_label"}, {"wait": 2}' >again.json
    run_fast 2 14 zeph.json --input again.json --dump-scene || fail "second run exit code $?"
    [ "$(logged_in 2)" = "$user" ] || fail "the restart did not log the account in"
    grep -q 'Text "nickname_text" visible text="深海猎手"' out-2.txt || fail "the head panel does not show the new nickname"
    grep -q 'ImageView "pictureframe" visible' out-2.txt || fail "the head panel shows no head frame"
    grep -q 'Text "phone_text" visible text="13800138000"' out-2.txt || fail "the profile does not show the bound phone"
    awk '/"item_2207"/{f=1} f&&/"item_equip"/{print; exit}' out-2.txt | grep -q visible || fail "the head frame is not marked equipped"
    ;;
  fish-user-centre)
    # Normal edition: a new guest closes the intro and the guest card, opens the
    # user centre from the head panel, takes a random nickname and saves it (the
    # first change is free), binds a phone with the deployment's SMS code and
    # upgrades the guest to that number behind the picture check. Started again,
    # the guest serial no longer logs in; the number and password do, and the
    # red-packet centre exchanges the upgrade's red packets for phone credit.
    sms=$(setting "$res/settings/normal.json" localPlaza smsCode)
    cat >centre.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.5 0.5),
  {"tap": "imgBg"}, {"wait": 1},
  {"tap": "btnRename"}, {"wait": 0.8}, {"tap": "btnDice"}, {"wait": 1}, {"tap": "btnSure"}, {"wait": 1},
  {"tap": "btnBindPhone"}, {"wait": 0.8},
  {"type": "textFieldMobileNum", "text": "13800138000"}, {"tap": "btnObtain"}, {"wait": 1},
  {"type": "textFieldVerifyCode", "text": "$sms"}, {"tap": "btnSave"}, {"wait": 1}, {"tap": "btn_ok"}, {"wait": 1},
  {"tap": "btnUpdateAccount"}, {"wait": 0.8},
  {"type": "textfieldMobileNum", "text": "13800138000"}, {"tap": "btnObtain"}, {"wait": 1},
  {"type": "textfieldVerifyCode", "text": "ab12"}, {"tap": "btnSubmit"}, {"wait": 1},
  {"type": "textfieldVerifyCode", "text": "$sms"}, {"type": "textfieldPassword", "text": "fish_pass1"}, {"tap": "btnSave"}, {"wait": 4}]}
JSON
    run_fast 1 30 "$res/settings/normal.json" --input centre.json || fail "exit code $?"
    expect_login 1 guest
    grep -q "local plaza: user $user renamed" err-1.txt || fail "the random nickname was not saved"
    grep -q "local web: user $user bound a mobile number" err-1.txt || fail "the phone was not bound"
    grep -q "local web: user $user upgraded from guest" err-1.txt || fail "the guest was not upgraded"
    python3 - data/local-plaza/accounts.json "$user" <<'PY' || fail "the upgraded account is not a phone account without a bank password"
import json, sys
a = next(a for a in json.load(open(sys.argv[1]))["accounts"] if a["userId"] == int(sys.argv[2]))
assert a["account"] == "13800138000" and not a.get("bankPasswordDigest"), a
PY
    cat >again.json <<'JSON'
{"steps": [{"wait": 1.5}, {"tap": "btn_ok"}, {"wait": 0.5}, {"tap": "account_login_btn"}, {"wait": 1},
  {"type": "account_textfield", "text": "13800138000"}, {"type": "pwd_textfield", "text": "fish_pass1"}, {"tap": "login_btn"}, {"wait": 4},
  {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnRedPkg"}, {"wait": 1.5}, {"tap": "tab2"}, {"wait": 1.5}, {"tap": "exchange39"}, {"wait": 1.5}, {"tap": "btnExchange"}, {"wait": 1.5},
  {"tap": "tab3"}, {"wait": 1.5}]}
JSON
    run_fast 2 20 "$res/settings/normal.json" --input again.json --dump-scene || fail "second run exit code $?"
    grep -q "local plaza: login refused" err-2.txt || fail "the upgraded guest's serial still logged in"
    [ "$(logged_in 2)" = "$user" ] || fail "the phone account did not log in"
    grep -q "local plaza: user $user exchanged red packets for template 39" err-2.txt || fail "nothing was exchanged"
    grep -q 'Text "numRedPkg" visible text="4.0"' out-2.txt || fail "the balance is not the 5.0 of the upgrade less the 1.0 spent"
    grep -q 'Text "textStatus" visible text="已发放"' out-2.txt || fail "the records do not show the exchange"
    ;;
  friends)
    # Normal edition, a VIP 1 guest (the friend button shows from VIP 1): the
    # friend button opens the friends layer on the finder with the first-open
    # recommendations above it (closed); the first recommendation is added and
    # accepts; a player found by id is added and accepts; a simulated player's
    # application arrives and is agreed to; a message is left on a friend's
    # board; a friend is deleted; the own board shows what others left and the
    # friend tasks open. The account file keeps the two friends left.
    settings normal 'lp["features"]["vip"]["startPoint"] = 200' 'lp["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False' \
      'lp["features"]["friends"]["applicants"] = [{"userId": 880009, "verifyText": "一起捕鱼吧！", "afterSeconds": 6}]' >friends.json
    cat >friends_steps.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.8 0.8), {"tap": "BtnFriend"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "btnRecAdd_1"}, {"wait": 0.5},
  {"type": "editSearch", "text": "880010"}, {"tap": "btnSearch"}, {"wait": 1}, {"tap": "btnResultAdd"}, {"wait": 4},
  {"tap": "btn_applyFriends"}, {"wait": 0.5}, {"tap": "btnAgree_880009"}, {"wait": 1},
  {"tap": "btn_myFriends"}, {"wait": 0.5}, {"tap": "btnMessage_880009"}, {"wait": 1},
  {"type": "editMsg", "text": "明天一起打鱼"}, {"tap": "btnSend"}, {"wait": 1}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "btnDelete_880010"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 1.5},
  {"tap": "btnMsgBoard"}, {"wait": 2}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "btnFriendTask"}, {"wait": 1}]}
JSON
    run_fast 1 34 friends.json --input friends_steps.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    grep -q "local plaza: user $user and player 880001 are friends" err-1.txt || fail "the recommended player did not become a friend"
    grep -q "local plaza: user $user and player 880010 are friends" err-1.txt || fail "the player found by id did not become a friend"
    grep -q "local plaza: player 880009 applies to be a friend of user $user" err-1.txt || fail "no application arrived"
    grep -q "local plaza: user $user and player 880009 are friends" err-1.txt || fail "the application was not agreed to"
    grep -q "local plaza: user $user left a message for friend 880009" err-1.txt || fail "no message was left"
    grep -q "local plaza: user $user removed friend 880010" err-1.txt || fail "the friend was not deleted"
    # The own board kept its two messages before they were deleted on the server.
    [ "$(grep -c "local plaza: user $user deleted board mail" err-1.txt)" = 2 ] || fail "the board's mails were not consumed"
    grep -q '"LayerFriendTask"' out-1.txt || fail "the friend tasks did not open"
    python3 - data "$user" <<'PY' || fail "the account file does not hold the friends"
import glob, json, sys
accounts = json.load(open(glob.glob(sys.argv[1] + "/**/accounts.json", recursive=True)[0]))["accounts"]
a = [a for a in accounts if str(a["userId"]) == sys.argv[2]][0]
assert sorted(a["features"]["friends"]["friends"]) == [880001, 880009], a["features"]
PY
    ;;
  lobby_buttons)
    # Normal edition: a new guest reaches the fishing lobby, closes the
    # first-login intro and the guest card, taps the advert shown (it opens the settings), then
    # every function button the channel's rows place for a VIP 0 guest and
    # the wealth's "+"; each opens its dialog (closed again) or
    # logs that it is not built yet. Last the settings' switch account goes
    # back to the login scene.
    cat >lobby_buttons.json <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.3 0.4),
  {"tap": "imgFrame"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnMsg"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnMonthCard"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnActivity"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnSignIn"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnBag"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnTask"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnVip"}, {"wait": 0.3}, {"tap": "btn_close"}, {"wait": 0.3}, {"tap": "BtnShop"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 0.5}, {"tap": "BtnRedPkg"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnBank"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnRelief"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "add_wealth_btn"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 0.5},
  {"tap": "BtnSetting"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnSetting"}, {"wait": 0.8}, {"tap": "btnSwitchAccount"}, {"wait": 2}]}
JSON
    run_fast 1 30 "$res/settings/normal.json" --input lobby_buttons.json --dump-scene || fail "exit code $?"
    expect_login 1 guest
    grep -q 'adverts: ad_2.png tapped' err-1.txt || fail "the advert shown was not tapped"
    # Every dialog of the buttons above opened (their close buttons were tapped).
    for dialog in LayerBag LayerRelief LayerActivity LayerQuest; do
      grep -q "lobby: $dialog not built yet" err-1.txt && fail "the button of $dialog opened nothing"
    done
    # The month-card and VIP dialogs opened (their close buttons above were tapped).
    grep -q "lobby: LayerMonthCard not built yet" err-1.txt && fail "the month-card dialog did not open"
    grep -q "lobby action LayerVip.showLayer not built yet" err-1.txt && fail "the VIP dialog did not open"
    grep -q "lobby action LayerShop.showWithPageId not built yet" err-1.txt && fail "the shop did not open"
    head -n1 out-1.txt | grep -q '^LoginScene ' || fail "switch account did not return to the login scene"
    ;;
  fish-social)
    # Normal edition, an account with a bound phone: the lobby opens the
    # sign-in after login and the player signs day 1 (the button is then
    # disabled, and stays so after a restart); the message button's mail tab
    # collects every attachment (the welcome mail's 50000 reach the hand) and
    # deletes the rest; the horn banner's dialog sends a horn, which scrolls
    # in the banner, and the horn count drops.
    settings normal "$(one_account Angler angler-pass)" 'lp["accounts"][0]["phone"] = "13800138001"' \
      'lp["features"]["lobby"]["registerPkgId"] = 0' 'lp["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False' >normal.json
    cat >social.json <<'JSON'
{"steps": [{"wait": 0.5}, {"tap": "account_login_btn"}, {"wait": 0.5},
  {"type": "account_textfield", "text": "Angler"}, {"type": "pwd_textfield", "text": "angler-pass"},
  {"tap": "login_btn"}, {"wait": 4},
  {"tap": "btnSignIn"}, {"wait": 4},
  {"tap": "BtnMsg"}, {"wait": 1}, {"tap": "imgTabMail"}, {"wait": 1},
  {"tap": "btnAllRecieve"}, {"wait": 4.5}, {"tap": "btnAllDelete"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "btnEdit"}, {"wait": 1}, {"type": "textEditMessage", "text": "大家好<font>&"}, {"tap": "btnSend"}, {"wait": 0.5},
  {"tap": "btn_ok"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 1}]}
JSON
    run_fast 1 24 normal.json --input social.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local plaza: user $user signed the 28-day sign-in 20190513, day 1" err-1.txt || fail "day 1 was not signed"
    grep -q "local plaza: user $user collected [0-9]* attachment rewards" err-1.txt || fail "collect-all did not collect"
    grep -q "local plaza: user $user holds 71200 in hand" err-1.txt || fail "the sign-in's 1200 and the mail's 50000 did not reach the hand"
    grep -q "local plaza: user $user broadcast with a horn, 5 left" err-1.txt || fail "the horn was not sent (3, and 3 from the mail, one spent)"
    grep -q 'RichText "" visible text=" [^"]*：大家好<font>& "' out-1.txt || fail "the banner does not scroll the broadcast as typed"
    echo '{"steps": [{"wait": 4}, {"tap": "BtnSignIn"}, {"wait": 2}]}' >again.json
    run_fast 2 7 normal.json --input again.json --dump-scene || fail "second run exit code $?"
    [ "$(logged_in 2)" = "$user" ] || fail "the restart did not log the saved account in"
    grep -q 'LayerSignIn "LayerSignIn" visible' out-2.txt || fail "the sign-in button did not open the calendar"
    grep -q 'ImageView "aniSignIn" hidden' out-2.txt || fail "the sign-in button is not disabled after the restart"
    ;;
  battle_features)
    # Zeph edition, one fishing room with its battle features on the local table: unlock hit-rate level 1 with
    # the account's 3 gems, use a frozen rune, let the room lottery (the first catch) spin and accept it, fire on
    # while a gold dragon runs, then draw the score lottery and finish; leave. The table's rules make every
    # lottery come soon; no simulated players, so the own seat's lotteries come first.
    settings zeph "$(one_account Fisher fisher-pass)" 'lp["newAccount"]["items"] = {"41631": 3, "41610": 2}' \
      'lp.setdefault("features", {})["fishTable"] = {
    "players": {"count": 0}, "returnRate": 4,
    "roomLottery": {"poolStart": 100000, "minPool": 100000, "poolShare": 0, "chancePerCatch": 1},
    "dragon": {"catchesPerLottery": 3},
    "scoreLottery": {"fishNeeded": 3, "levels": [
        {"needScore": l, "rewards": [{"item": 41000, "num": 100 * l * r} for r in range(1, 7)]} for l in range(1, 7)]}}' >zeph.json
    cat >battle_features.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Fisher fisher-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"tap": "btnHitrate"}, {"wait": 1}, {"tap": "panelItem_1"}, {"wait": 1}, {"tap": "btnUnlock"}, {"wait": 4},
  {"tap": "btn_close"}, {"wait": 1},
  {"tap": "btnRune_41610"}, {"wait": 1},
  {"hold": [682, 520], "seconds": 20}, {"wait": 5},
  {"tap": "btnRotate"}, {"wait": 12.5}, {"tap": "btnAcceptReward"}, {"wait": 2},
  {"hold": [682, 520], "seconds": 45}, {"wait": 25},
  {"tap": "lottery_btn"}, {"wait": 0.5}, {"tap": "click_panel"}, {"wait": 1}, {"tap": "btn_start"}, {"wait": 1.5},
  {"tap": "start_btn"}, {"wait": 3.5}, {"tap": "card_panel_1"}, {"wait": 3}, {"tap": "finish_btn"}, {"wait": 2},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
    run_fast 1 160 zeph.json --input battle_features.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local fish table: room lottery of seat 0" err-1.txt || fail "no room lottery started"
    grep -q "local fish table: gold dragon of seat 0" err-1.txt || fail "no gold dragon started"
    grep -q "local fish table: score lottery of seat 0" err-1.txt || fail "no score lottery was drawn"
    grep -q "hit-rate" err-1.txt && fail "the hit-rate unlock was refused"
    grep -q "frozen rune refused" err-1.txt && fail "the frozen rune was refused"
    ledger=$(grep -o "local fish table: user $user stood up: .*" err-1.txt | tail -n1)
    [ -n "$ledger" ] || fail "the user did not leave the table"
    echo "$ledger"
    read -r start spent paid now score dragon room < <(echo "$ledger" | sed -E \
      's/.*wealth ([0-9]+) at the start, spent ([0-9]+), paid ([0-9]+), wealth ([0-9]+) now; prizes: score lottery ([0-9]+), gold dragon ([0-9]+), room lottery ([0-9]+).*/\1 \2 \3 \4 \5 \6 \7/')
    [ "$now" -eq $((start - spent + paid)) ] || fail "the wealth $now is not $start - $spent + $paid"
    for prize in "$score" "$dragon" "$room"; do [ "$prize" -gt 0 ] || fail "a lottery paid nothing: $ledger"; done
    grep -q "local plaza: user $user left the game with wealth $now" err-1.txt || fail "the account did not keep $now"
    python3 - data/local-plaza/accounts.json "$now" <<'PY' || fail "the account file does not hold what the battle left"
import json, sys
a = json.load(open(sys.argv[1]))["accounts"][0]
assert a["wealth"] == int(sys.argv[2]), a["wealth"]
assert a["features"]["hitrate"]["unlocked"] == 1, a["features"]
assert a["items"].get("41631", 0) == 0 and a["items"]["41610"] == 1, a["items"]
PY
    ;;
  heroes_book)
    # Zeph edition, one fishing room: the hero button opens the gallery; the "佛" filter lists the owned 41656
    # first, whose equip button sets it as the seat's cannon (8, then 108 for the own chair); the gallery closes,
    # the settings' book button opens the monster book, which pages on twice and closes; with the testers' switch on,
    # the online-gift button opens its dialog on the quest tab (a room quest is finished), the gift tab is looked at,
    # then the room's quests: the finished one at the top is claimed (its wealth goes through the account to the
    # seat) and goes to the bottom, so a second tap there meets the open quest that moved up, whose link names no
    # room: the dialog closes; leave.
    settings zeph "$(one_account Fisher fisher-pass)" 'lp.setdefault("features", {}).setdefault("fishTable", {})["players"] = {"count": 0}' \
      's["bool"]["25"] = True' >zeph.json  # the testers' switch that shows the online-gift button
    cat >heroes.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Fisher fisher-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"tap": "btn_role"}, {"wait": 2}, {"tap": "panelClick"}, {"wait": 1}, {"tap": "panelFilter_4"}, {"wait": 1.5},
  {"tap": "btnEquip"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "btn_exit"}, {"wait": 1}, {"tap": "btnBook"}, {"wait": 1}, {"tap": "panelSwitchNormal"}, {"wait": 0.5},
  {"tap": "panelAddPage"}, {"wait": 0.5}, {"tap": "panelAddPage"}, {"wait": 0.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "btnOnlineGift"}, {"wait": 1}, {"tap": "imgOnlineGift"}, {"wait": 0.5}, {"tap": "imgDailyTask"}, {"wait": 0.5},
  {"hold": [1025, 527], "seconds": 0.1}, {"wait": 4}, {"hold": [1025, 527], "seconds": 0.1}, {"wait": 1},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
    run_fast 1 45 zeph.json --input heroes.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local fish table: seat 0 wears skin 41656" err-1.txt || fail "the table did not set the skin"
    grep -q "battle: the own seat wears skin 41656" err-1.txt || fail "the seat's cannon did not change"
    grep -q "may not wear" err-1.txt && fail "an owned skin was refused"
    grep -q "monster book: page 2 of room kind" err-1.txt || fail "the book did not reach its last page"
    [ "$(grep -c "local plaza: user $user claimed quest 41001" err-1.txt)" = 1 ] || fail "the finished room quest was not claimed once"
    grep -q "may not claim" err-1.txt && fail "a second claim was asked: the quest list was not refreshed"
    grep -q "account gained 3000 outside the table; the seat takes it in" err-1.txt || fail "the seat did not take the reward in"
    # Nothing else pays or charges in this run: the account keeps its start and the reward.
    start=$(holdings 1 | head -n1 | cut -d' ' -f1)
    grep -q "local plaza: user $user left the game with wealth $((start + 3000))" err-1.txt ||
      fail "the seat did not leave with $start and the reward"
    python3 - data/local-plaza/accounts.json "$((start + 3000))" <<'PY' || fail "the account file does not keep the worn skin and the claim"
import json, sys
a = json.load(open(sys.argv[1]))["accounts"][0]
assert a["features"]["skins"]["equipped"] == 41656, a["features"]
assert a["features"]["skins"]["timeLimited"]["41690"] > 0, a["features"]
assert a["features"]["quests"]["41001"]["rewarded"] is True, a["features"]
assert a["wealth"] == int(sys.argv[2]), (a["wealth"], sys.argv[2])
PY
    ;;
  activity)
    # Zeph edition: the activity button opens the centre; every page type is
    # shown in turn, the exchange of page 3 pays wealth for its prize, the
    # mystery shop's first pack is bought with V币, the bind-mobile gift checks
    # and opens the binding, and the task-progress page's reached milestone is
    # claimed; the account file keeps the exchange, the purchase and the claim.
    # Closed, the hall's more pop-up shows the mystery-shop button counting down.
    # The new account's V币: the price of the grid's last pack, the one a tap on "btnBuy" reaches.
    settings zeph "$(one_account Seeker seek-pass)" 'lp["newAccount"]["gold"] = 400' >zeph.json
    cat >act.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Seeker seek-pass),
  {"tap": "ActivityBtnLayer"}, {"wait": 1},
  {"tap": "activity_item_2"}, {"wait": 0.5}, {"tap": "activity_item_3"}, {"wait": 1.5},
  {"tap": "btn_1"}, {"wait": 4},
  {"tap": "activity_item_8"}, {"wait": 1.5}, {"tap": "btnBuy"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 4},
  {"tap": "activity_item_1"}, {"wait": 0.5}, {"tap": "activity_item_9"}, {"wait": 1}, {"tap": "btnBindMobile"}, {"wait": 1}, {"back": true}, {"wait": 1},
  {"tap": "activity_item_5"}, {"wait": 1.5}, {"tap": "milestone_2"}, {"wait": 0.5}, {"tap": "get_reward_btn"}, {"wait": 4},
  {"tap": "activity_item_4"}, {"wait": 0.5}, {"tap": "activity_item_6"}, {"wait": 0.5},
  {"tap": "activity_item_7"}, {"wait": 1}, {"tap": "close_btn"}, {"wait": 1},
  {"hold": [1293, 68], "seconds": 0.1}, {"wait": 1.5}]}
JSON
    run_fast 1 33 zeph.json --input act.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local plaza: user $user bought mall row 112 x1: code 0" err-1.txt || fail "the mystery-shop pack was not bought"
    # The more pop-up's mystery-shop button counts down to the offers' renewal.
    grep -A8 'MysteryShopBtnLayer "MysteryShopBtnLayer" visible' out-1.txt |
      grep -Eq 'Text "numTime" visible text="[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"' || fail "the mystery-shop button shows no count-down"
    grep -A8 'MysteryShopBtnLayer "MysteryShopBtnLayer" visible' out-1.txt | grep -q 'text="00:00:00"' &&
      fail "the mystery-shop button's count-down did not start"
    grep -q "no this rule" err-1.txt && fail "a shipped page type has no page"
    grep -q "local web: user $user checked the bind-mobile gift" err-1.txt || fail "the bind-mobile gift page did not check"
    grep -q "local web: user $user claimed milestone 5012" err-1.txt || fail "the task-progress page did not claim its reached milestone"
    grep -A2 'tap "btnBindMobile"' err-1.txt | grep -q "registerUiHandler ui messange eventid is 59" ||
      fail "the bind-mobile gift page did not wait for a binding"
    python3 - "$user" data/local-plaza/accounts.json <<'PY' || fail "the account file does not hold the exchange and the purchase"
import json, sys
user = int(sys.argv[1])
accounts = json.load(open(sys.argv[2]))
accounts = accounts.get("accounts", accounts) if isinstance(accounts, dict) else accounts
a = next(a for a in accounts if a.get("userId") == user)
assert a["wealth"] == 20000 - 20000 + 460000 + 5000, a["wealth"]
assert a["features"]["activity"]["milestones"] == [5012], a["features"]
assert a["gold"] == 0, a["gold"]
assert a["features"]["activity"]["exchanged"] == [1], a["features"]
assert str(41631) in {str(k) for k in a["items"]} , a["items"]
PY
    ;;
  battle_players)
    # Zeph edition: two simulated players beside the user, coming and going every few seconds and winning
    # lotteries often; the user fires for a minute. Their shots, catches and seats reach the battle, and each
    # that leaves (some in the middle of a lottery) leaves with balanced books.
    settings zeph "$(one_account Fisher fisher-pass)" 'lp.setdefault("features", {})["fishTable"] = {
    "players": {"count": 2, "stayMin": 8, "stayMax": 14, "awayMin": 1, "awayMax": 3, "runeChance": 0.05},
    "returnRate": 4, "dragon": {"catchesPerLottery": 2}, "roomLottery": {"chancePerCatch": 0.3, "minPool": 0}}' >zeph.json
    cat >players.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Fisher fisher-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"hold": [682, 300], "seconds": 60}]}
JSON
    run_fast 1 75 zeph.json --input players.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    left=$(grep -c "local fish table: user 9[0-9]* stood up" err-1.txt)
    echo "simulated players left $left times, $(grep -c 'leaves during a lottery' err-1.txt) of them during a lottery"
    [ "$left" -ge 2 ] || fail "the simulated players did not come and go"
    grep -q "leaves during a lottery" err-1.txt || fail "no player left in the middle of a lottery"
    grep -q "local fish table: \(gold dragon\|room lottery\) of seat [12]" err-1.txt || fail "no simulated player won a lottery"
    while read -r start spent paid now; do
      [ "$now" -eq $((start - spent + paid)) ] || fail "a player's wealth $now is not $start - $spent + $paid"
      [ "$spent" -gt 0 ] || fail "a simulated player never fired"
    done < <(grep -o "local fish table: user 9[0-9]* stood up: .*" err-1.txt | sed -E \
      's/.*wealth ([0-9]+) at the start, spent ([0-9]+), paid ([0-9]+), wealth ([0-9]+) now.*/\1 \2 \3 \4/')
    # In the battle at the end: other seats are filled, and their bullets fly.
    grep -q 'GameScene' out-1.txt || fail "the battle is not in the scene"
    grep -Eq '"(海上飞鱼|渔夫老王|深海猎人|金枪鱼|浪里白条|捕鱼达人)"' out-1.txt || fail "no simulated player shows on a seat"
    ;;
  prizes)
    # Zeph edition: the RedPacket button opens the red packets on their tasks and the first
    # task's reward is claimed; the Exchange button opens the prize hall, an award is bought
    # with prize tickets and the record page shows it. The account file keeps all three.
    settings zeph "$(one_account Prizer prize-pass)" >zeph.json
    cat >prize.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Prizer prize-pass),
  {"tap": "RedPacketBtnLayer"}, {"wait": 2},
  {"hold": [1092, 524], "seconds": 0.1}, {"wait": 4}, {"tap": "close_btn"}, {"wait": 1},
  {"hold": [1280, 65], "seconds": 0.1}, {"wait": 1}, {"tap": "ExchangeBtnLayer"}, {"wait": 2}, {"tap": "award_1001"}, {"wait": 1.5},
  {"tap": "exchange_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 4},
  {"tap": "record_tab"}, {"wait": 2}]}
JSON
    run_fast 1 26 zeph.json --input prize.json --dump-scene || fail "exit code $?"
    expect_login 1 account
    grep -q "local plaza: user $user claimed quest 21" err-1.txt || fail "the red-packet task was not claimed"
    grep -q "local web: user $user exchanged award 1001 x1 for 50 tickets" err-1.txt || fail "the award was not exchanged"
    grep -q 'ExchangeLayer' out-1.txt || fail "the prize hall is not shown"
    grep -q 'Text "name_text" visible text="5000金蛋"' out-1.txt || fail "the record page does not show the exchange"
    python3 - "$user" data/local-plaza/accounts.json zeph.json <<'PY' || fail "the account file does not hold the claim and the exchange"
import json, sys
user = int(sys.argv[1])
accounts = json.load(open(sys.argv[2]))
accounts = accounts.get("accounts", accounts) if isinstance(accounts, dict) else accounts
a = next(a for a in accounts if a.get("userId") == user)
prizes = json.load(open(sys.argv[3]))["localPlaza"]["features"]["prizes"]
assert a["features"]["prizes"]["tickets"] == prizes["tickets"] - 50, a["features"]["prizes"]
assert [r["PrizeName"] for r in a["features"]["prizes"]["log"]] == ["5000金蛋"], a["features"]["prizes"]["log"]
assert a["items"].get("41030") == 50, a["items"]
PY
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
echo "PASS: $mode"

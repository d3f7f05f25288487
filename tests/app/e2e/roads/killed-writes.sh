# shellcheck shell=bash
# Roads killed at every file the client writes: a small preloaded library
# ends the process just before its N-th rename (the step that makes a write
# count), for every N the road reaches. After each kill and a restart the
# account is in a state the road passes through:
# - free wealth (break the money box, one draw of the lucky bag): the box is
#   empty exactly when its 80,000 and its V币 price are in the account, and a
#   draw is counted exactly when its prize is paid;
# - the bank (deposit 12000, withdraw 10000): hand and bank are one of the
#   three holdings the road shows, never a sum other than the start.
cat >kill_at_rename.c <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
/* KILL_AT=N: SIGKILL just before the N-th rename; 0 counts them into KILL_COUNT. */
int rename(const char* from, const char* to) {
    static int seen = 0;
    static int (*real)(const char*, const char*) = 0;
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    const char* at = getenv("KILL_AT");
    ++seen;
    if (at && atoi(at) == seen) kill(getpid(), SIGKILL);
    const char* count = getenv("KILL_COUNT");
    if (count) {
        FILE* f = fopen(count, "w");
        if (f) { fprintf(f, "%d\n", seen); fclose(f); }
    }
    return real(from, to);
}
C
cc -shared -fPIC -O1 -o kill_at_rename.so kill_at_rename.c -ldl || fail "the kill library does not build"
# A sanitizer client must find its runtime first; the library comes after it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
sweep() {  # sweep ACCOUNT PASSWORD SCRIPT CHECK: the road killed before each of its renames
  local account=$1 password=$2 script=$3 check=$4 renames n
  settings zeph "$(one_account "$account" "$password")" >zeph.json
  killed_run() {  # killed_run N: the road, killed before rename N (0: not killed, counted)
    rm -rf data && mkdir data
    env -u DISPLAY -u WAYLAND_DISPLAY KILL_AT="$1" KILL_COUNT="$PWD/renames.txt" LD_PRELOAD="$PWD/kill_at_rename.so" \
      timeout -s KILL 60 "$bin" --headless --fast --seconds 32 --settings zeph.json --data "$PWD/data" \
      --input "$script" >out-k.txt 2>err-k.txt
  }
  killed_run 0 || fail "the unkilled $script: exit code $?"
  renames=$(cat renames.txt)
  [ "$renames" -gt 2 ] || fail "$script wrote only $renames files"
  steps "$(password_login "$password")" >login.json
  for n in $(seq 1 "$renames"); do
    killed_run "$n"
    # The start after the kill: it removes what the kill left and reads every file.
    run_fast r 3 zeph.json --input login.json || fail "the start after a kill at rename $n of $script: exit code $?"
    grep -q "cannot be read\|does not read\|not in the format" err-r.txt && fail "a damaged file after a kill at rename $n of $script"
    python3 -c "$check" data "$account" || fail "a kill at rename $n of $script lost or made wealth"
  done
}
account_of='
import json, sys
accounts = json.load(open(sys.argv[1] + "/local-plaza/accounts.json"))["accounts"]
a = next(x for x in accounts if x.get("account") == sys.argv[2])
'
cat >free.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Lucky lucky-pass),
  {"tap": "ReliefBtnLayer"}, {"wait": 1}, {"tap": "money_box_btn"}, {"wait": 1.5},
  {"tap": "box_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 5},
  {"tap": "LotteryBtnLayer"}, {"wait": 2}, {"tap": "draw_btn"}, {"wait": 12}]}
JSON
sweep Lucky lucky-pass free.json "$account_of"'
state = a.get("features", {}).get("freeWealth", {})
box_paid = state.get("savings", 80000) == 0
extra = a["wealth"] - 20000 - (80000 if box_paid else 0)
assert a["gold"] == (10 - 6 if box_paid else 10), (a["gold"], state)  # the hall box row costs 6 V币
assert (extra in {0, 1000, 5000, 20000, 100000}) if state.get("luckyUsed", 0) else extra == 0, (a["wealth"], state)
'
cat >bank.json <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Banker banker-pass),
  {"tap": "BankBtnLayer"}, {"wait": 1},
  {"type": "bank_pwd_textfield", "text": "$(setting zeph.json localPlaza newAccount bankPassword)"}, {"tap": "login_btn"}, {"wait": 1},
  {"tap": "cut_btn"}, {"tap": "cut_btn"}, {"tap": "deposit_btn"}, {"wait": 1.5},
  {"tap": "add_btn"}, {"tap": "withdraw_btn"}, {"wait": 1.5}]}
JSON
sweep Banker banker-pass bank.json "$account_of"'
assert (a["wealth"], a["bankWealth"]) in {(20000, 0), (8000, 12000), (18000, 2000)}, (a["wealth"], a["bankWealth"])
'

# shellcheck shell=bash
# The kill sweep of the roads killed at every file the client writes: a small
# preloaded library ends the process just before its N-th rename (the step
# that makes a write count), for every N the road reaches; after each kill, a
# start that removes what the kill left and reads every file, then the road's
# check of the account. Sourced by those roads, after lib.sh.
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
  echo "sweep: $script killed at each of its $renames renames"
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

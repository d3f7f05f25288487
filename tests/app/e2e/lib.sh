# The steps and checks the end-to-end roads share (sourced by main_road.sh,
# which has set mode, bin, res and work and made $work/data its working folder).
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
# The settings files are read whole by scripts/settings.py (the shared local plaza
# settings an edition includes merged in); the copies the steps write are whole.
export PYTHONPATH="$res/../scripts${PYTHONPATH:+:$PYTHONPATH}"
# settings EDITION PYTHON...: the edition's deployment settings (normal, zeph)
# changed by the lines of Python given (s: the settings, lp: their local plaza).
settings() {
  local edition=$1; shift
  python3 - "$res/settings/$edition.json" "$@" <<'PY'
import hashlib, json, sys
import settings
s = settings.load(sys.argv[1])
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
import sys
import settings
v = settings.load(sys.argv[1])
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
# A new guest in the fishing lobby: the first-login intro, the day's pop-up queue behind it (the
# activity centre, then the friends dialog and the recommendations it opens) and the guest card
# closed, A and B seconds after the first and last.
lobby_steps() { echo "$(guest_steps), "'{"tap": "btn_close"}, {"wait": '"$1"'}, {"wait": 1}, {"tap": "NodePopout/btn_close"}, {"wait": 1.2}, {"tap": "NodePopout/btn_close"}, {"wait": 1}, {"tap": "LayerFirstRecFriends/btn_close"}, {"wait": 0.5}, {"tap": "btn_close"}, {"wait": '"$2"'}'; }
# account_check WHO MESSAGE [ARG...] <<'PY' ... PY: the assertions of Python on standard input,
# run with a (the account of WHO in the data folder's accounts.json: a user id or an account name),
# args (the ARGs, as texts) and plaza(FILE) (the localPlaza of a settings file); a failed one fails
# the road with MESSAGE.
account_check() {
  local who=$1 message=$2; shift 2
  python3 -c '
import glob, json, sys
import settings
data, who, args = sys.argv[1], sys.argv[2], sys.argv[3:]
accounts = json.load(open(glob.glob(data + "/**/accounts.json", recursive=True)[0]))
accounts = accounts["accounts"] if isinstance(accounts, dict) else accounts
a = next(x for x in accounts if str(x.get("userId")) == who or x.get("account") == who)
def plaza(path):
    return settings.load(path)["localPlaza"]
exec(compile(sys.stdin.read(), "account check", "exec"))
' "$PWD/data" "$who" "$@" || fail "$message"
}
# relogin_holds N PASSWORD WEALTH: started again on zeph.json (the name box holds the saved name),
# the password typed: run N logs the same $user in, holding WEALTH.
relogin_holds() {
  steps "$(password_login "$2")" >"login-$1.json"
  restart "$1" 4 zeph.json "the account" --input "login-$1.json" --dump-scene
  grep -q "local plaza: user $user logged in, wealth $3\$" "err-$1.txt" || fail "the account after the restart does not hold $3"
}
# play N SECONDS SETTINGS WHO [options...] <<JSON ... JSON: run N on the input script given on
# standard input, its scene dumped at the end; the road fails when the client does or when the WHO
# did not log in ($user: the one who did).
play() {
  local n=$1 seconds=$2 settings=$3 who=$4; shift 4
  cat >"input-$n.json"
  run_fast "$n" "$seconds" "$settings" --input "input-$n.json" --dump-scene "$@" || fail "run $n exit code $?"
  expect_login "$n" "$who"
}
# restart N SECONDS SETTINGS WHO [options...]: run N, the client started again, logs the same $user
# in; the road fails when the client does or when it did not ("the restart did not log WHO in").
restart() {
  local n=$1 seconds=$2 settings=$3 who=$4; shift 4
  run_fast "$n" "$seconds" "$settings" "$@" || fail "run $n exit code $?"
  [ "$(logged_in "$n")" = "$user" ] || fail "the restart did not log $who in"
}

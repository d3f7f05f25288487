# shellcheck shell=bash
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

# shellcheck shell=bash
# Zeph edition in the scripted hall: the box category opens the game-box
# hall, whose create button makes a box of the first box game; the join page
# types its number (the local plaza's first, 100001) and the box's table
# seats the player. A second run signs up for the local match from the
# match list; the room's near-start notice opens the start prompt, and
# waiting puts the count-down bubble on the scene, which counts down.
settings zeph 's["uint32"]["9"] = 2' "$(one_account boxer boxer-pass)" >zeph.json
login="$(login_steps boxer boxer-pass),"
play 1 14 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $login {"tap": "main_btn_30"}, {"wait": 2},
  {"tap": "create_game_box_btn"}, {"wait": 1}, {"tap": "create_btn"}, {"wait": 1},
  {"tap": "join_box_label"}, {"wait": 0.5},
  {"tap": "num_1_btn"}, {"tap": "num_0_btn"}, {"tap": "num_0_btn"}, {"tap": "num_0_btn"}, {"tap": "num_0_btn"}, {"tap": "num_1_btn"},
  {"wait": 3}]}
JSON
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
for d in data/GameReplay data/GameReplay/296; do
  [ "$(stat -c %a "$d")" = 700 ] || fail "$d is open to others: $(stat -c %a "$d")"
done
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

# shellcheck shell=bash
# Normal edition, a new guest on an empty data folder: the first-login intro
# stands in front and the day's pop-up queue waits behind it (the queue's
# table lies where the lobby reads plug-in tables); the intro's start takes
# the guest into a fishing room; back in the lobby the queue, left unfinished,
# opens its first dialog.
play 1 5 "$res/settings/normal.json" guest <<JSON
{"steps": [{"wait": 0.5}, $(guest_steps 3)]}
JSON
grep -q "SunvaleConfig: PopoutConfig taken from the configuration plug-in" err-1.txt || fail "the pop-up table was not read"
[ "$(grep -o '^  \(NodePopout\|LayerSail\) ' out-1.txt | tr -d ' ' | tr '\n' ,)" = "NodePopout,LayerSail," ] ||
  fail "the intro is not in front of the waiting queue"
grep -A1 '^  NodePopout ' out-1.txt | tail -n1 | grep -q '^    Layer' && fail "a queued dialog opened under the intro"

rm -rf data && mkdir data
play 2 20 "$res/settings/normal.json" guest <<JSON
{"steps": [{"wait": 0.5}, $(guest_steps 3), {"tap": "btnStart"}, {"wait": 8},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
grep -q "local plaza: user $user sits in room 416[1-4]" err-2.txt || fail "the intro's start did not reach a fishing room"
grep -q "正在更新游戏" out-2.txt err-2.txt && fail "the intro's start opened the update pop-up"
head -n1 out-2.txt | grep -q '^HallScene ' || fail "the fishing lobby did not come back"
grep -A1 '^  NodePopout ' out-2.txt | tail -n1 | grep -q '^    LayerActivity ' || fail "the pop-up queue did not show its first dialog"

# shellcheck shell=bash
# Normal edition, a VIP 1 guest (the friend button shows from VIP 1): the
# friend button opens the friends layer on the finder with the first-open
# recommendations above it (closed); the first recommendation is added and
# accepts; a player found by id is added and accepts; a simulated player's
# application arrives and is agreed to; a message is left on a friend's
# board; a friend is deleted; the own board shows what others left and the
# friend tasks open. The account file keeps the two friends left. The
# pop-up queue is off: only the intro and the guest card are closed.
settings normal 'lp["features"]["vip"]["startPoint"] = 200' 'lp["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False' \
  'lp["features"]["friends"]["applicants"] = [{"userId": 880009, "verifyText": "一起捕鱼吧！", "afterSeconds": 6}]' >friends.json
play 1 34 friends.json guest <<JSON
{"steps": [{"wait": 0.5}, $(guest_steps), {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnFriend"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "btnRecAdd_1"}, {"wait": 0.5},
  {"type": "editSearch", "text": "880010"}, {"tap": "btnSearch"}, {"wait": 1}, {"tap": "btnResultAdd"}, {"wait": 4},
  {"tap": "btn_applyFriends"}, {"wait": 0.5}, {"tap": "btnAgree_880009"}, {"wait": 1},
  {"tap": "btn_myFriends"}, {"wait": 0.5}, {"tap": "btnMessage_880009"}, {"wait": 1},
  {"type": "editMsg", "text": "明天一起打鱼"}, {"tap": "btnSend"}, {"wait": 1}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "btnDelete_880010"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 1.5},
  {"tap": "btnMsgBoard"}, {"wait": 2}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "btnFriendTask"}, {"wait": 1}]}
JSON
grep -q "local plaza: user $user and player 880001 are friends" err-1.txt || fail "the recommended player did not become a friend"
grep -q "local plaza: user $user and player 880010 are friends" err-1.txt || fail "the player found by id did not become a friend"
grep -q "local plaza: player 880009 applies to be a friend of user $user" err-1.txt || fail "no application arrived"
grep -q "local plaza: user $user and player 880009 are friends" err-1.txt || fail "the application was not agreed to"
grep -q "local plaza: user $user left a message for friend 880009" err-1.txt || fail "no message was left"
grep -q "local plaza: user $user removed friend 880010" err-1.txt || fail "the friend was not deleted"
# The own board kept its two messages before they were deleted on the server.
[ "$(grep -c "local plaza: user $user deleted board mail" err-1.txt)" = 2 ] || fail "the board's mails were not consumed"
grep -q '"LayerFriendTask"' out-1.txt || fail "the friend tasks did not open"
account_check "$user" "the account file does not hold the friends" <<'PY'
assert sorted(a["features"]["friends"]["friends"]) == [880001, 880009], a["features"]
PY

# shellcheck shell=bash
# Zeph edition: the activity button opens the centre; every page type is
# shown in turn, the exchange of page 3 pays wealth for its prize, the
# mystery shop's first pack is bought with V币, the bind-mobile gift checks
# and opens the binding, and the task-progress page's reached milestone is
# claimed; the account file keeps the exchange, the purchase and the claim.
# Closed, the hall's more pop-up shows the mystery-shop button counting down.
# The new account's V币: the price of the grid's last pack, the one a tap on "btnBuy" reaches.
settings zeph "$(one_account Seeker seek-pass)" 'lp["newAccount"]["gold"] = 400' >zeph.json
play 1 33 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Seeker seek-pass),
  {"tap": "ActivityBtnLayer"}, {"wait": 1},
  {"tap": "activity_item_2"}, {"wait": 0.5}, {"tap": "activity_item_3"}, {"wait": 1.5},
  {"tap": "btn_1"}, {"wait": 4},
  {"tap": "activity_item_8"}, {"wait": 1.5}, {"tap": "btnBuy"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 4},
  {"tap": "activity_item_1"}, {"wait": 0.5}, {"tap": "activity_item_9"}, {"wait": 1}, {"tap": "btnBindMobile"}, {"wait": 1}, {"back": true}, {"wait": 1},
  {"tap": "activity_item_5"}, {"wait": 1.5}, {"tap": "milestone_2"}, {"wait": 0.5}, {"tap": "get_reward_btn"}, {"wait": 4},
  {"tap": "activity_item_4"}, {"wait": 0.5}, {"tap": "activity_item_6"}, {"wait": 0.5},
  {"tap": "activity_item_7"}, {"wait": 1}, {"tap": "close_btn"}, {"wait": 1},
  {"tap": "PluginMoreLayer/btn"}, {"wait": 1.5}]}
JSON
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
account_check "$user" "the account file does not hold the exchange and the purchase" <<'PY'
assert a["wealth"] == 20000 - 20000 + 460000 + 5000, a["wealth"]
assert a["features"]["activity"]["milestones"] == [5012], a["features"]
assert a["gold"] == 0, a["gold"]
assert a["features"]["activity"]["exchanged"] == [1], a["features"]
assert str(41631) in {str(k) for k in a["items"]} , a["items"]
PY

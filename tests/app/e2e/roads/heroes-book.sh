# shellcheck shell=bash
# Zeph edition, one fishing room: the hero button opens the gallery; the "佛" filter lists the owned 41656
# first, whose equip button sets it as the seat's cannon (8, then 108 for the own chair); the gallery closes,
# the settings' book button opens the monster book, which pages on twice and closes; with the testers' switch on,
# the online-gift button opens its dialog on the quest tab (a room quest is finished), the gift tab is looked at,
# then the room's quests: the finished one at the top is claimed (its wealth goes through the account to the
# seat) and goes to the bottom, so a second tap there meets the open quest that moved up, whose link names no
# room: the dialog closes; leave.
settings zeph "$(one_account Fisher fisher-pass)" 'lp.setdefault("features", {}).setdefault("fishTable", {})["players"] = {"count": 0}' \
  's["bool"]["25"] = True' >zeph.json  # the testers' switch that shows the online-gift button
play 1 45 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Fisher fisher-pass),
  {"tap": "main_btn_1"}, {"wait": 2}, {"tap": "room_btn_4101"}, {"wait": 5},
  {"tap": "btn_role"}, {"wait": 2}, {"tap": "panelClick"}, {"wait": 1}, {"tap": "panelFilter_4"}, {"wait": 1.5},
  {"tap": "btnEquip"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "btn_exit"}, {"wait": 1}, {"tap": "btnBook"}, {"wait": 1}, {"tap": "panelSwitchNormal"}, {"wait": 0.5},
  {"tap": "panelAddPage"}, {"wait": 0.5}, {"tap": "panelAddPage"}, {"wait": 0.5}, {"tap": "btn_close"}, {"wait": 1},
  {"tap": "btnOnlineGift"}, {"wait": 1}, {"tap": "imgOnlineGift"}, {"wait": 0.5}, {"tap": "imgDailyTask"}, {"wait": 0.5},
  {"tap": "scrollviewTask/btnTask", "index": 1}, {"wait": 4}, {"tap": "scrollviewTask/btnTask", "index": 1}, {"wait": 1},
  {"back": true}, {"wait": 1}, {"tap": "btn_yes"}, {"wait": 5}]}
JSON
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
account_check "$user" "the account file does not keep the worn skin and the claim" "$((start + 3000))" <<'PY'
assert a["features"]["skins"]["equipped"] == 41656, a["features"]
assert a["features"]["skins"]["timeLimited"]["41690"] > 0, a["features"]
assert a["features"]["quests"]["41001"]["rewarded"] is True, a["features"]
assert a["wealth"] == int(args[0]), (a["wealth"], args[0])
PY

# shellcheck shell=bash
# Normal edition: a new guest opens the lucky-bag wheel from the lottery
# button; its winners list shows the deployment's winners; 如何获取 lists the
# ways to earn draws, and the row's 前往 opens the quest dialog.
play 1 16 "$res/settings/normal.json" guest <<JSON
{"steps": [{"wait": 0.5}, $(lobby_steps 0.8 0.8), {"tap": "BtnLottery"}, {"wait": 1.5},
  {"tap": "btnWayToGetLuckBag"}, {"wait": 1}, {"tap": "btnGo"}, {"wait": 1.5}]}
JSON
grep -q 'Text "textTitle" visible text="完成任务"' out-1.txt || fail "the ways dialog lists no row"
grep -q 'Text "textDetail" visible text="完成任务获得福袋"' out-1.txt || fail "the way's detail is not shown"
grep -q '"LayerQuest" visible' out-1.txt || fail "前往 did not open the quest dialog"
grep -q 'Text "textUserName" visible text="深海猎手"' out-1.txt || fail "the winners list is empty"

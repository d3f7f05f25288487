# shellcheck shell=bash
# Normal edition, a new guest each run: the login's 客服, the fishing
# settings' 联系客服 and the user centre's 实名认证 open their pages of the
# local site in the web view; the login and 检查版本 show the runtime's
# versions; the "活动" advert opens the activity centre; the 水果机 tile
# updates its game at the first tap and opens its rooms at the next.
# lobby_run N SECONDS STEPS...: a new guest in the fishing lobby, then the steps.
lobby_run() {
  local n=$1 seconds=$2; shift 2
  rm -rf data && mkdir data
  steps "$(lobby_steps 0.5 0.5)" "$@" >"links-$n.json"
  run_fast "$n" "$seconds" "$res/settings/normal.json" --input "links-$n.json" --dump-scene || fail "run $n exit code $?"
}
shows_page() { grep -q "WebView: shows <local site>$2 " "err-$1.txt" || fail "$3 does not show $2"; }

steps '{"tap": "service_btn"}, {"wait": 2}' >login.json
run_fast 1 4 "$res/settings/normal.json" --input login.json --dump-scene || fail "exit code $?"
grep -q 'Text "app_version_text" visible text="App v[0-9]' out-1.txt || fail "the login shows no app version"
shows_page 1 /service/ "the login's 客服"

lobby_run 2 12 '{"tap": "BtnSetting"}, {"wait": 0.8}, {"tap": "btnCheckVersion"}, {"wait": 1}'
grep -q 'text="App v[0-9.]*[0-9]  Plaza v[0-9.]*[0-9]  Res v' out-2.txt || fail "检查版本 shows empty versions"

lobby_run 3 12 '{"tap": "BtnSetting"}, {"wait": 0.8}, {"tap": "btnOnlineService"}, {"wait": 2}'
shows_page 3 /service/ "the settings' 联系客服"

lobby_run 4 12 '{"tap": "imgBg"}, {"wait": 1}, {"tap": "btnCertification"}, {"wait": 2}'
shows_page 4 /site/realname/ "the user centre's 实名认证"

# The carousel turns every 4 s; 11 s after the lobby's last step it shows "活动" again.
lobby_run 5 25 '{"wait": 11}, {"tap": "imgFrame"}, {"wait": 1.5}'
grep -q "adverts: ad_2.png tapped" err-5.txt || fail "the \"活动\" advert was not the one tapped"
grep -q '^  LayerActivity ' out-5.txt || fail "the \"活动\" advert does not open the activity centre"
grep -q '^  LayerSetting ' out-5.txt && fail "the \"活动\" advert opens the settings"

lobby_run 6 14 '{"tap": "scrollviewGame/btnMainGame", "index": 3}, {"wait": 1},
  {"tap": "scrollviewGame/btnMainGame", "index": 3}, {"wait": 1.5}'
grep -q '^    LayerRoom ' out-6.txt || fail "the 水果机 tile does not open its rooms"
grep -q 'Text "textEnter" visible text="欢乐场"' out-6.txt || fail "the 水果机 room is not shown"

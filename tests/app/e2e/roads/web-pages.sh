# shellcheck shell=bash
# The in-app browser shows the local site's pages: in the Zeph hall the
# settings' help page and then its user agreement (the browser between them
# closed with the back key); at the normal edition's login the privacy page,
# whose address has a double slash. Each page is fetched, laid out and drawn:
# its title is logged and its text lines are in the scene, with the browser's
# buttons, and no address is refused. At the Zeph login the site's home shows
# its picture, a link is followed and 后退 brings the home back.
settings zeph "$(one_account Reader read-pass)" >zeph.json
play 1 16 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Reader read-pass),
  {"hold": [1293, 68], "seconds": 0.1}, {"wait": 1.5}, {"tap": "SettingBtnLayer"}, {"wait": 1},
  {"tap": "help_btn"}, {"wait": 2}, {"back": true}, {"wait": 1},
  {"tap": "user_agree_btn"}, {"wait": 2}]}
JSON
grep -q 'WebView: shows <local site>/site/gamerule/1001.html "游戏帮助"' err-1.txt || fail "the help page was not shown"
grep -q 'WebView: shows <local site>/site/notice/userargeement.html "用户协议"' err-1.txt || fail "the agreement page was not shown"
grep -q 'WebView: refused' err-1.txt && fail "the browser refused a page of the local site"
for line in "用户协议" "欢迎使用游戏中心。使用前请阅读以下约定。" "一、账号"; do
  grep -q "text=\"$line\"" out-1.txt || fail "the agreement's line \"$line\" is not drawn"
done
grep -q 'text="页面加载失败' out-1.txt && fail "the agreement page shows the failure text"
for button in goback_btn goforward_btn reload_btn close_btn; do
  grep -A40 'WebViewLayer' out-1.txt | grep -q "\"$button\" visible" || fail "the browser's $button is not shown"
done

# A fresh install of the normal edition (the Zeph account is not one of its own).
rm -rf data && mkdir data
settings normal >normal.json
steps '{"wait": 1}, {"tap": "imgTipSecret"}, {"wait": 2}' >privacy.json
run_fast 2 6 normal.json --input privacy.json --dump-scene ||
  fail "exit code $?"
grep -q 'WebView: shows <local site>/site/Agreement//privacy.html "隐私政策"' err-2.txt || fail "the privacy page was not shown"
grep -q 'text="我们重视你的隐私。这里说明游戏中心会保存哪些信息。"' out-2.txt || fail "the privacy page's text is not drawn"

# The Zeph login's 官方网站: the site's home with its picture; a link taken and the browser's 后退.
rm -rf data && mkdir data
steps '{"wait": 1}, {"tap": "home_site_btn"}, {"wait": 2}, {"tap": "link"}, {"wait": 2}, {"tap": "goback_btn"}, {"wait": 2}' >home.json
run_fast 3 8 zeph.json --input home.json --dump-scene || fail "exit code $?"
grep -o 'WebView: shows .*' err-3.txt >shown-3.txt
[ "$(sed -n 1p shown-3.txt)" = 'WebView: shows <local site>/site "游戏中心"' ] || fail "the home page was not shown first"
sed -n 2p shown-3.txt | grep -q '^WebView: shows <local site>/site/' || fail "the link was not followed"
[ "$(sed -n 3p shown-3.txt)" = 'WebView: shows <local site>/site "游戏中心"' ] || fail "后退 did not bring the home page back"
grep -q 'ImageSprite "picture" visible' out-3.txt || fail "the home page's picture is not drawn"

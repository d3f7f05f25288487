# shellcheck shell=bash
# Zeph edition as shipped: every button of the hall, of its top and bottom
# bars and of the 更多 bar is tapped in turn, each dialog closed by the back
# key before the next tap. Each opens something (a tap on a widget that is not
# there ends the run), none names a placeholder, an unregistered screen or a
# call the local runtime does not serve. The settings' version dialog names
# the build's version and answers its check.
settings zeph "$(one_account Walker walker-pass)" >walk.json
# The 更多 button opens its bar; a second tap would close it, so each opening
# first waits out the bar's 5 s close timer, which shuts a bar left open.
more='{"wait": 5.5}, {"tap": "PluginMoreLayer/root/btn"}, {"wait": 1}'
taps=()
for button in add_wealth_btn add_gold_btn FirstRechargeBtnLayer MonthCardBtnLayer NeritSignInBtnLayer LotteryBtnLayer \
              edit_btn head_bt BankBtnLayer PackageBtnLayer ReliefBtnLayer RedPacketBtnLayer ActivityBtnLayer \
              MessageBtnLayer TaskBtnLayer; do
  taps+=("{\"tap\": \"$button\"}, {\"wait\": 1.5}, {\"back\": true}, {\"wait\": 1}")
done
for button in RankBtnLayer ExchangeBtnLayer SignInBtnLayer MysteryShopBtnLayer NewContactBtnLayer NewShopBtnLayer \
              RecommendBtnLayer ShareBtnLayer ServiceBtnLayer OnkeyJoinGroupBtnLayer; do
  taps+=("$more, {\"tap\": \"$button\"}, {\"wait\": 1.5}, {\"back\": true}, {\"wait\": 1}")
done
taps+=("$more, {\"tap\": \"SettingBtnLayer\"}, {\"wait\": 1}, {\"tap\": \"check_ver_btn\"}, {\"wait\": 1}, {\"tap\": \"checkver_btn\"}, {\"wait\": 1.5}")
play 1 170 walk.json account < <(steps "$(login_steps Walker walker-pass)" "${taps[@]}")
grep -E -i "placeholder|is not served|not registered" err-1.txt && fail "a tap ended in a placeholder or an unserved call"
grep -E -q 'Text "ver_info" visible text="App v[0-9.]+  Plaza v[0-9.]+  Res v' out-1.txt ||
  fail "the version dialog does not name the build's versions"
grep -q 'Text "ver_tip" visible text="当前已是最新版本"' out-1.txt || fail "the version check's answer is not shown"

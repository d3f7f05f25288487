# shellcheck shell=bash
# Normal edition: a new guest reaches the fishing lobby, closes the
# first-login intro and the guest card, taps the advert shown (it opens the settings), then
# every function button the channel's rows place for a VIP 0 guest and
# the wealth's "+"; each opens its dialog (closed again) or
# logs that it is not built yet. Last the settings' switch account goes
# back to the login scene.
# The pop-up queue is off (its own road is fish-first-login): the advert shown
# then is the one the taps below expect.
settings normal 'lp["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False' >lobby_buttons_settings.json
play 1 30 lobby_buttons_settings.json guest <<JSON
{"steps": [{"wait": 0.5}, $(guest_steps), {"tap": "btn_close"}, {"wait": 0.3}, {"tap": "btn_close"}, {"wait": 0.4},
  {"tap": "imgFrame"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnMsg"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnMonthCard"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnActivity"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnSignIn"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnBag"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnTask"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnVip"}, {"wait": 0.3}, {"tap": "btn_close"}, {"wait": 0.3}, {"tap": "BtnShop"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 0.5}, {"tap": "BtnRedPkg"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnBank"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "BtnRelief"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8}, {"tap": "add_wealth_btn"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 0.5},
  {"tap": "BtnSetting"}, {"wait": 0.8}, {"tap": "btn_close"}, {"wait": 0.8},
  {"tap": "BtnSetting"}, {"wait": 0.8}, {"tap": "btnSwitchAccount"}, {"wait": 2}]}
JSON
grep -q 'adverts: ad_2.png tapped' err-1.txt || fail "the advert shown was not tapped"
# Every dialog of the buttons above opened (their close buttons were tapped).
for dialog in LayerBag LayerRelief LayerActivity LayerQuest; do
  grep -q "lobby: $dialog not built yet" err-1.txt && fail "the button of $dialog opened nothing"
done
# The month-card and VIP dialogs opened (their close buttons above were tapped).
grep -q "lobby: LayerMonthCard not built yet" err-1.txt && fail "the month-card dialog did not open"
grep -q "lobby action LayerVip.showLayer not built yet" err-1.txt && fail "the VIP dialog did not open"
grep -q "lobby action LayerShop.showWithPageId not built yet" err-1.txt && fail "the shop did not open"
head -n1 out-1.txt | grep -q '^LoginScene ' || fail "switch account did not return to the login scene"

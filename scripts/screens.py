"""The scenes of the client a player reaches, each from its real opener: a
settings copy (an edition with what the scene needs), the seconds of client
time it runs and the input script's steps. scripts/screenshots takes its
pictures of them and scripts/screen_check checks each.

    python3 scripts/screens.py WORK   writes WORK/<settings>.json, WORK/<scene>.input.json
                                      and WORK/scenes.txt (name settings seconds, a line each)
"""
import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from settings import load as load_settings  # noqa: E402


def scenes(work):
    """The scene table, after writing the settings copies into work; also the
    step lists that reach the hall and the fishing lobby, for other scripts."""
    for edition in ("normal", "zeph"):
        settings = load_settings("res/settings/%s.json" % edition)
        settings["localPlaza"]["accounts"] = [{"account": "Shots", "passwordMd5": hashlib.md5(b"shots-pass").hexdigest()}]
        json.dump(settings, open("%s/%s.json" % (work, edition), "w"), ensure_ascii=False)
        if edition == "zeph":
            # An account with a bound mobile number: the 28-day sign-in opens by itself.
            settings["localPlaza"]["accounts"][0]["phone"] = "13800138000"
            json.dump(settings, open("%s/zeph-mobile.json" % work, "w"), ensure_ascii=False)
    # The normal edition with a bound number, no intro and no pop-up queue: the lobby's sign-in opens by itself.
    social = json.load(open("%s/normal.json" % work, encoding="utf-8"))
    social["localPlaza"]["accounts"][0]["phone"] = "13800138000"
    social["localPlaza"]["features"]["lobby"]["registerPkgId"] = 0
    social["localPlaza"]["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False
    json.dump(social, open("%s/normal-mobile.json" % work, "w"), ensure_ascii=False)
    # The Zeph edition with the daily pop-up queue on (its first pop-up is the sign-in).
    queued = json.load(open("%s/zeph.json" % work, encoding="utf-8"))
    queued["switchOptions"] = queued.get("switchOptions", 0) | 256
    json.dump(queued, open("%s/zeph-queue.json" % work, "w"), ensure_ascii=False)
    # A channel that hides the exchange, the sign-in and the ranking: the more pop-up
    # then shows the mystery-shop button without scrolling.
    lean = json.load(open("%s/zeph.json" % work, encoding="utf-8"))
    lean["switchOptions"] = lean.get("switchOptions", 0) | 512 | 268435456
    lean["bool"]["17"] = False
    json.dump(lean, open("%s/zeph-lean.json" % work, "w"), ensure_ascii=False)
    # The card draw's edition: the score lottery comes after one catch (a loaded machine plays fewer
    # frames), at its highest level.
    draw = json.load(open("%s/zeph.json" % work, encoding="utf-8"))
    draw["localPlaza"]["features"]["fishTable"] = {
        "players": {"count": 0}, "returnRate": 4, "roomLottery": {"enabled": False}, "dragon": {"catchesPerLottery": 100000},
        "scoreLottery": {"fishNeeded": 1, "levels": [
            {"needScore": l, "rewards": [{"item": 41000, "num": 1000 * l * r} for r in range(1, 7)]} for l in range(1, 7)]}}
    json.dump(draw, open("%s/zeph-draw.json" % work, "w"), ensure_ascii=False)
    # The normal edition with the daily pop-up queue off: the lobby scenes open their
    # screens over a lobby that greets with its intro and guest card alone. Whether the
    # intro or the queue's first dialog comes first (and so lies on top) depends on
    # when the backend's replies land, so a run that closes both may miss one.
    quiet = json.load(open("%s/normal.json" % work, encoding="utf-8"))
    quiet["localPlaza"]["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False
    json.dump(quiet, open("%s/normal-quiet.json" % work, "w"), ensure_ascii=False)
    # A VIP 1 guest of the normal edition (the friend button shows from VIP 1), no pop-up queue.
    vip = json.load(open("%s/normal.json" % work, encoding="utf-8"))
    vip["localPlaza"]["features"]["vip"]["startPoint"] = 200
    vip["localPlaza"]["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False
    json.dump(vip, open("%s/normal-vip.json" % work, "w"), ensure_ascii=False)
    # The Zeph edition with the testers' switch that shows the battle's online-gift button.
    gift = json.load(open("%s/zeph.json" % work, encoding="utf-8"))
    gift["bool"]["25"] = True
    json.dump(gift, open("%s/zeph-gift.json" % work, "w"), ensure_ascii=False)
    # The Zeph edition in the scripted hall, whose box category opens the game-box hall.
    script = json.load(open("%s/zeph.json" % work, encoding="utf-8"))
    script["uint32"]["9"] = 2
    json.dump(script, open("%s/zeph-script.json" % work, "w"), ensure_ascii=False)
    login = [{"wait": 0.5}, {"type": "account_textfield", "text": "Shots"}, {"type": "pwd_textfield", "text": "shots-pass"},
             {"tap": "login_btn"}, {"wait": 3}]
    hall = login
    rooms = hall + [{"tap": "main_btn_1"}, {"wait": 2}]
    guest = [{"wait": 0.5}, {"tap": "guest_login_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 3}]
    # A new guest's lobby first greets with its intro and the guest card, both closed here
    # (with the pop-up queue off).
    lobby = guest + [{"tap": "btn_close"}, {"wait": 0.4}, {"tap": "btn_close"}, {"wait": 1}]
    # With the queue on, its two dialogs (the friend dialog the second) come after the intro,
    # then the recommended friends and the guest card, each closed in the order they come.
    queued = guest + [{"tap": "btn_close"}, {"wait": 1.5}, {"tap": "NodePopout/btn_close"}, {"wait": 1.2},
                      {"tap": "NodePopout/btn_close"}, {"wait": 1}, {"tap": "LayerFirstRecFriends/btn_close"},
                      {"wait": 0.5}, {"tap": "btn_close"}, {"wait": 1}]
    carousel = lobby + [{"hold": [550, 390], "seconds": 0.1}, {"wait": 3}]
    battle = rooms + [{"tap": "room_btn_4101"}, {"wait": 8}]
    scenes = [
        ("login-normal", "normal", 3, [{"wait": 2}]),
        ("login-zeph", "zeph", 3, [{"wait": 0.5}, {"type": "account_textfield", "text": "Shots"}]),
        ("dialog-hall", "zeph", 4, [{"wait": 1}, {"tap": "exit_btn"}, {"wait": 1.5}]),
        ("dialog-message", "zeph", 6, [{"wait": 0.5}, {"type": "account_textfield", "text": "Shots"},
                                       {"type": "pwd_textfield", "text": "wrong-pass"}, {"tap": "login_btn"}, {"wait": 3}]),
        ("hall", "zeph", 8, hall + [{"wait": 2}]),
        ("rooms", "zeph", 10, rooms + [{"wait": 1}]),
        # The fishing lobby (normal edition): its main level after a guest login, the
        # room carousel of the fishing game, the third room with its bonus pool.
        ("lobby-intro", "normal", 5, guest),
        ("lobby-main", "normal", 10, queued),
        ("lobby-settings", "normal-quiet", 8, lobby + [{"tap": "BtnSetting"}, {"wait": 1.5}]),
        ("lobby-quests", "normal-quiet", 8, lobby + [{"tap": "BtnTask"}, {"wait": 1.5}]),
        ("lobby-rank", "normal-quiet", 9, lobby + [{"tap": "BtnRank"}, {"wait": 2}]),
        ("lobby-activity", "normal-quiet", 8, lobby + [{"tap": "BtnActivity"}, {"wait": 1.5}]),
        ("lobby-carousel", "normal-quiet", 9, carousel),
        # The friend list after three recommended players accepted.
        ("friends-list", "normal-vip", 14, lobby + [{"tap": "BtnFriend"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 0.8},
                                                    {"tap": "btnRecAdd_1"}, {"tap": "btnRecAdd_2"}, {"tap": "btnRecAdd_3"},
                                                    {"wait": 4}, {"tap": "btn_myFriends"}, {"wait": 1}]),
        # The finder with a player found by id above the recommendations.
        ("friends-finder", "normal-vip", 10, lobby + [{"tap": "BtnFriend"}, {"wait": 1.5}, {"tap": "btn_close"}, {"wait": 0.8},
                                                      {"type": "editSearch", "text": "880010"}, {"tap": "btnSearch"}, {"wait": 1}]),
        ("lobby-pool", "normal-quiet", 13, carousel + [{"tap": "btnRight"}, {"wait": 3}]),
        ("dialog-battle", "zeph", 24, battle + [{"wait": 2}, {"back": True}, {"wait": 1.5}]),
        # Two battle pictures, aiming up the middle and to the left, each while the finger is down.
        ("battle-1", "zeph", 19, battle + [{"hold": [682, 560], "seconds": 30}]),
        ("battle-2", "zeph", 21, battle + [{"hold": [300, 600], "seconds": 30}]),
        # The hero gallery from the battle's hero button, and the monster book's normal page.
        ("battle-heroes", "zeph", 14, battle + [{"tap": "btn_role"}, {"wait": 2}]),
        ("battle-book", "zeph", 15, battle + [{"tap": "btn_exit"}, {"wait": 1}, {"tap": "btnBook"}, {"wait": 1},
                                               {"tap": "panelSwitchNormal"}, {"wait": 1}]),
        # The online gift's two tabs: the six gifts with their count-down, and the room's
        # daily quests (the testers' switch shows the gift button).
        ("battle-online-gift", "zeph-gift", 15, battle + [{"tap": "btnOnlineGift"}, {"wait": 1},
                                                         {"tap": "imgOnlineGift"}, {"wait": 1}]),
        ("battle-online-gift-quests", "zeph-gift", 15, battle + [{"tap": "btnOnlineGift"}, {"wait": 1},
                                                               {"tap": "imgDailyTask"}, {"wait": 1}]),
    ]
    # The bank (its wealth tab after a deposit, its password tab) and the free-wealth
    # dialogs, each reached the way a player reaches it.
    bank_pwd = load_settings("res/settings/zeph.json")["localPlaza"]["newAccount"]["bankPassword"]
    bank = hall + [{"tap": "BankBtnLayer"}, {"wait": 1}, {"type": "bank_pwd_textfield", "text": bank_pwd},
                   {"tap": "login_btn"}, {"wait": 1}, {"tap": "cut_btn"}, {"tap": "deposit_btn"}, {"wait": 1.5},
                   {"tap": "cut_btn"}, {"wait": 1}]
    relief = hall + [{"tap": "ReliefBtnLayer"}, {"wait": 1.5}]
    # The game-box hall with its create dialog, and the match list.
    box_hall = hall + [{"tap": "main_btn_30"}, {"wait": 2}]
    scenes += [
        ("game-box-hall", "zeph-script", 8, box_hall),
        ("game-box-create", "zeph-script", 10, box_hall + [{"tap": "create_game_box_btn"}, {"wait": 1}]),
        ("game-box-records", "zeph-script", 10, box_hall + [{"tap": "game_box_record_btn"}, {"wait": 2}]),
        ("match-list", "zeph", 9, hall + [{"tap": "main_btn_40"}, {"wait": 2}]),
    ]
    scenes += [
        ("bank-1", "zeph", 12, bank),
        ("bank-2", "zeph", 12, bank + [{"tap": "modify_pwd_label"}, {"wait": 1}]),
        ("relief-1", "zeph", 10, relief),
        ("money-box-1", "zeph", 12, relief + [{"tap": "money_box_btn"}, {"wait": 2}]),
        ("fortune-cat-1", "zeph", 12, relief + [{"tap": "fortune_cat_btn"}, {"wait": 2}]),
        ("activity-exchange", "zeph", 12, hall + [{"tap": "ActivityBtnLayer"}, {"wait": 1}, {"tap": "activity_item_3"}, {"wait": 2}]),
        ("activity-shop", "zeph", 12, hall + [{"tap": "ActivityBtnLayer"}, {"wait": 1}, {"tap": "activity_item_8"}, {"wait": 2}]),
        ("activity-task", "zeph", 12, hall + [{"tap": "ActivityBtnLayer"}, {"wait": 1}, {"tap": "activity_item_5"}, {"wait": 2}]),
        ("activity-bind", "zeph", 12, hall + [{"tap": "ActivityBtnLayer"}, {"wait": 1}, {"tap": "activity_item_9"}, {"wait": 2}]),
        ("lottery-1", "zeph", 24, hall + [{"tap": "LotteryBtnLayer"}, {"wait": 2}, {"tap": "draw_btn"}, {"wait": 12}]),
    ]
    # The user centre: its profile from the head panel and its backpack page.
    centre = hall + [{"tap": "head_bt"}, {"wait": 1.5}]
    scenes += [
        ("user-centre", "zeph", 10, centre),
        ("backpack", "zeph", 12, centre + [{"tap": "packet_label"}, {"wait": 2}, {"tap": "item_2207"}, {"wait": 1}]),
    ]
    # The plug-ins: the 28-day sign-in as it opens by itself, and the month cards for sale.
    scenes += [
        ("nerit-signin", "zeph-mobile", 7, hall + [{"wait": 2}]),
        ("month-card", "zeph", 8, hall + [{"tap": "MonthCardBtnLayer"}, {"wait": 2}]),
        # The right bottom bar's more button (its fourth slot) and the buttons of its pop-up.
        ("plugin-more", "zeph", 6, hall + [{"hold": [1293, 68], "seconds": 0.1}, {"wait": 1}]),
        # The mystery-shop button of that pop-up counting down to the offers' renewal.
        ("activity-mystery-button", "zeph-lean", 7, hall + [{"hold": [1293, 68], "seconds": 0.1}, {"wait": 2}]),
    ]
    # The rank dialog (from the more pop-up of the bottom bar), the task dialog, the
    # SignIn plug-in's five-day sign-in and the daily sign-in the queue opens.
    more = hall + [{"hold": [1280, 65], "seconds": 0.1}, {"wait": 1}]
    scenes += [
        ("rank-1", "zeph", 12, more + [{"tap": "RankBtnLayer"}, {"wait": 3}]),
        ("task-1", "zeph", 10, hall + [{"tap": "TaskBtnLayer"}, {"wait": 2}]),
        ("signin-1", "zeph", 12, more + [{"tap": "SignInBtnLayer"}, {"wait": 2}]),
        ("signin-daily", "zeph-queue", 8, hall + [{"wait": 1}]),
    ]
    # The prize hall from its button (the ticket shop, an award's detail, the
    # records after an exchange) and the red packets from theirs (the tasks, the shop).
    prizes = more + [{"tap": "ExchangeBtnLayer"}, {"wait": 2}]
    red = hall + [{"tap": "RedPacketBtnLayer"}, {"wait": 2}]
    scenes += [
        ("prize-hall", "zeph", 10, prizes + [{"wait": 1}]),
        ("prize-detail", "zeph", 12, prizes + [{"tap": "award_1002"}, {"wait": 2}]),
        ("prize-records", "zeph", 16, prizes + [{"tap": "award_1001"}, {"wait": 1.5}, {"tap": "exchange_btn"}, {"wait": 0.5},
                                               {"tap": "btn_ok"}, {"wait": 4}, {"tap": "record_tab"}, {"wait": 2}]),
        ("red-packet-tasks", "zeph", 10, red + [{"wait": 1}]),
        ("red-packet-shop", "zeph", 12, red + [{"tap": "shop_btn"}, {"wait": 2}]),
    ]
    # The mail list and one mail's detail, the horn dialog, the marquee with a
    # broadcast, and the settings, each reached from its button.
    mail = hall + [{"tap": "MessageBtnLayer"}, {"wait": 1.5}]
    horn = hall + [{"tap": "edit_btn"}, {"wait": 1}, {"type": "message_textfield", "text": "大家好，今晚一起捕鱼！"},
                   {"tap": "send_out_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 1}]
    scenes += [
        ("mail-1", "zeph", 10, mail),
        ("mail-2", "zeph", 12, mail + [{"tap": "mail_bg_image"}, {"wait": 1}]),
        ("horn-1", "zeph", 7, horn),
        ("horn-2", "zeph", 8.2, horn + [{"back": True}, {"wait": 1.2}]),
        ("settings-1", "zeph", 11, hall + [{"tap": "btn"}, {"wait": 1}, {"tap": "SettingBtnLayer"}, {"wait": 1}]),
    ]
    # The score lottery's card draw: catch, open the chooser, start, shuffle and pick a card; the picture is
    # taken while the picked card shows the reward and the others the level's.
    scenes += [
        ("card-draw", "zeph-draw", 52, battle + [{"hold": [682, 520], "seconds": 20}, {"wait": 3},
            {"tap": "lottery_btn"}, {"wait": 0.5}, {"tap": "click_panel"}, {"wait": 1}, {"tap": "btn_start"},
            {"wait": 1.5}, {"tap": "start_btn"}, {"wait": 3.5}, {"tap": "card_panel_2"}, {"wait": 5}]),
    ]
    # The shop: its gold page from the hall's add-V币 button, its tools and cannons pages, and a tool's buy-N dialog.
    shop = hall + [{"tap": "add_gold_btn"}, {"wait": 1.5}]
    scenes += [
        ("shop-gold", "zeph", 10, shop),
        ("shop-tools", "zeph", 12, shop + [{"tap": "shop_btn_tool"}, {"wait": 1.5}]),
        ("shop-battery", "zeph", 12, shop + [{"tap": "shop_btn_battery"}, {"wait": 1.5}]),
        ("shop-details", "zeph", 14, shop + [{"tap": "shop_btn_tool"}, {"wait": 1}, {"tap": "tool_3"}, {"wait": 1.5}]),
    ]
    # The fishing lobby's shop: its V币 page from the add-V币 button, its item page, and an item's purchase.
    fish_shop = lobby + [{"tap": "add_gold_btn"}, {"wait": 1.5}]
    scenes += [
        ("fish-shop", "normal-quiet", 8, fish_shop),
        ("fish-shop-items", "normal-quiet", 10, fish_shop + [{"tap": "btnDefault"}, {"wait": 1.5}]),
        ("fish-shop-detail", "normal-quiet", 12, fish_shop + [{"tap": "btnDefault"}, {"wait": 1},
                                                        {"hold": [462, 470], "seconds": 0.1}, {"wait": 1.5}]),
    ]
    # The fishing lobby's month cards on sale and its VIP dialog, from their lobby buttons.
    scenes += [
        ("fish-monthcard", "normal-quiet", 9, lobby + [{"tap": "BtnMonthCard"}, {"wait": 1.5}]),
        ("fish-vip", "normal-quiet", 9, lobby + [{"tap": "BtnVip"}, {"wait": 1.5}]),
    ]
    # The fishing lobby's user centre from the head panel, its account dialogs, the
    # guest card, and the red-packet centre with its shop, an exchange and the records.
    centre = lobby + [{"tap": "imgBg"}, {"wait": 1.5}]
    sms = load_settings("res/settings/normal.json")["localPlaza"]["smsCode"]
    red_packets = lobby + [{"tap": "BtnRedPkg"}, {"wait": 1.5}, {"tap": "tab2"}, {"wait": 1.5}]
    scenes += [
        ("fish-guest-card", "normal", 7, guest + [{"tap": "btn_close"}, {"wait": 1}]),
        ("fish-user-centre", "normal-quiet", 9, centre),
        ("fish-rename", "normal-quiet", 11, centre + [{"tap": "btnRename"}, {"wait": 1.5}]),
        ("fish-bind-mobile", "normal-quiet", 11, centre + [{"tap": "btnBindPhone"}, {"wait": 1.5}]),
        ("fish-upgrade", "normal-quiet", 11, centre + [{"tap": "btnUpdateAccount"}, {"wait": 1.5}]),
        ("fish-red-packets", "normal-quiet", 10, red_packets),
        ("fish-exchange-needs-phone", "normal-quiet", 12, red_packets + [{"tap": "exchange39"}, {"wait": 1.5}]),
        # The records after an exchange: the guest binds a phone (an exchange needs one),
        # spends the rich copy's red packets on phone credit, then opens the records.
        ("fish-red-packet-records", "normal-rich", 24, centre + [
            {"tap": "btnBindPhone"}, {"wait": 0.8}, {"type": "textFieldMobileNum", "text": "13800138001"},
            {"tap": "btnObtain"}, {"wait": 1}, {"type": "textFieldVerifyCode", "text": sms}, {"tap": "btnSave"},
            {"wait": 1}, {"tap": "btn_ok"}, {"wait": 1}, {"tap": "btn_close"}, {"wait": 0.8},
            {"tap": "BtnRedPkg"}, {"wait": 1.5}, {"tap": "tab2"}, {"wait": 1.5}, {"tap": "exchange39"}, {"wait": 1.5},
            {"tap": "btnExchange"}, {"wait": 1.5}, {"tap": "tab3"}, {"wait": 1.5}]),
    ]
    # The fishing lobby's bank (normal edition): its wealth panel after a deposit.
    fish_bank_pwd = load_settings("res/settings/normal.json")["localPlaza"]["newAccount"]["bankPassword"]
    scenes += [
        ("lobby-bank", "normal-quiet", 12, lobby + [{"tap": "BtnBank"}, {"wait": 1},
            {"type": "textfieldPassword", "text": fish_bank_pwd}, {"tap": "btnLogin"}, {"wait": 1},
            {"tap": "btnReduce"}, {"tap": "btnYes"}, {"wait": 1.5}, {"tap": "btnReduce"}, {"wait": 1}]),
    ]
    # The fishing lobby's bag, relief fund, fortune cat and lucky-bag wheel (normal
    # edition): a guest low on wealth, with V币 for the cat and items in the bag.
    poor = json.load(open("%s/normal-quiet.json" % work, encoding="utf-8"))
    poor["localPlaza"]["newAccount"].update({"wealth": 1000, "gold": 500, "items": {"2": 3, "41030": 123, "41631": 2, "27": 1}})
    json.dump(poor, open("%s/normal-poor.json" % work, "w"), ensure_ascii=False)
    scenes += [
        ("fish-bag", "normal-poor", 8, lobby + [{"tap": "BtnBag"}, {"wait": 1.5}]),
        ("fish-relief", "normal-poor", 8, lobby + [{"tap": "BtnRelief"}, {"wait": 1.5}]),
        ("fish-cat", "normal-poor", 17, lobby + [{"tap": "BtnRelief"}, {"wait": 1.5}, {"tap": "btnArea1"}, {"wait": 1.5},
                                                      {"tap": "btnBuy"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 7}]),
        ("fish-wheel", "normal-poor", 10.5, lobby + [{"tap": "BtnLottery"}, {"wait": 1.5}, {"tap": "btnLottery"}, {"wait": 2.5}]),
    ]
    # The fishing lobby's sign-in calendar as it opens after login, its mail tab and a
    # mail, and the horn dialog after a broadcast (the banner scrolls it).
    angler = [{"wait": 0.5}, {"tap": "account_login_btn"}, {"wait": 0.5}, {"type": "account_textfield", "text": "Shots"},
              {"type": "pwd_textfield", "text": "shots-pass"}, {"tap": "login_btn"}, {"wait": 4}]
    signed = angler + [{"tap": "btnSignIn"}, {"wait": 4}]
    fish_mail = signed + [{"tap": "BtnMsg"}, {"wait": 1}, {"tap": "imgTabMail"}, {"wait": 1.5}]
    scenes += [
        ("lobby-signin", "normal-mobile", 7, angler + [{"wait": 1}]),
        ("lobby-mail", "normal-mobile", 14, fish_mail),
        ("lobby-mail-detail", "normal-mobile", 16, fish_mail + [{"hold": [600, 235], "seconds": 0.1}, {"wait": 1.5}]),
        ("lobby-horn", "normal-mobile", 15, signed + [{"tap": "btnEdit"}, {"wait": 1},
            {"type": "textEditMessage", "text": "大家好，今晚一起捕鱼！"}, {"tap": "btnSend"}, {"wait": 0.5},
            {"tap": "btn_ok"}, {"wait": 1.5}]),
        ("lobby-banner", "normal-mobile", 15.2, signed + [{"tap": "btnEdit"}, {"wait": 1},
            {"type": "textEditMessage", "text": "大家好，今晚一起捕鱼！"}, {"tap": "btnSend"}, {"wait": 0.5},
            {"tap": "btn_ok"}, {"wait": 0.6}, {"tap": "btn_close"}, {"wait": 0.4}]),
    ]
    return scenes, {"hall": hall, "lobby": lobby, "angler": angler, "battle": battle}


def write(work, table):
    with open(work + "/scenes.txt", "w") as f:
        for name, edition, seconds, steps in table:
            json.dump({"steps": steps}, open("%s/%s.input.json" % (work, name), "w"))
            f.write("%s %s %s\n" % (name, edition, seconds))


if __name__ == "__main__":
    write(sys.argv[1], scenes(sys.argv[1])[0])

// The hall's vocabulary tables: texts exactly as shipped, every key present,
// placeholders in place, switch options one bit each.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "core/Log.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"

namespace {

using namespace hall;

TEST(ClientString, FixedTextsAreExactlyAsShipped) {
    // Full texts are compared, punctuation included, so a full-width mark swapped for an ASCII one
    // fails. find() hands back the raw table text: the $ErrorId$ in STRING_ROOM_LOGIN_ERROR is
    // expected still unfilled, as putting in the number is left to whoever shows it.
    const std::pair<const char*, const char*> cases[] = {
        {"STRING_CLIENT_NAME", "Vexo游戏中心"},
        {"STRING_CONNECT_FAILED", "连接失败，请您检查网络连接是否正常！"},
        {"STRING_LOGIN_PASS_WRONG", "用户名或密码错误，请检查后重新输入！"},
        {"STRING_ROOM_FULL", "房间已满，请选择其他房间！"},
        {"STRING_ROOM_NO_RIGHT", "您无权限进入该游戏房间！"},
        {"STRING_ROOM_USER_LOCKED", "登录账号被禁，请联系管理员。"},
        {"STRING_ROOM_WEALTH_LOCKED", "您的金蛋被锁，如有疑问，请联系客服解锁！"},
        {"STRING_ROOM_NOT_ALLOWED_IN", "本房间正在维护，请尝试其他房间，对您造成的不便敬请谅解！"},
        {"STRING_ROOM_USER_NOT_ALLOWED", "您的账号不允许进入该房间，如有疑问，请与客服联系！"},
        {"STRING_ROOM_IP_NOT_ALLOWED", "您的IP不允许进入该房间，如有疑问，请与客服联系！"},
        {"STRING_ROOM_OUT_OF_TIME_RANGE", "该房间还未正式开放，暂时无法进入！"},
        {"STRING_ROOM_LOGIN_ERROR", "无法登录房间，错误号: $ErrorId$，详情请咨询客服！"},
        {"STRING_ROOM_NOT_SUPPORT", "此房间暂不支持，请更换房间"},
        {"STRING_ROOM_LOGIN_OTHER_WHERE", "您的账号在其他地方登录，如非本人操作，请尽快修改密码"},
        {"STRING_ROOM_KICKED_OUT_ROOM", "您的被踢出房间"},
        {"STRING_ROOM_FORCE_STANDUP", "确认退出当前桌子?"},
        {"STRING_ROOM_MATCHING_TABLE", "正在配桌..."},
        {"STRING_ROOM_CLICK_AND_START", "点击换桌按钮开始配桌"},
        {"STRING_ROOM_LOGIN_NORIGHT", "登录账号被禁，请联系客服"},
        {"STRING_ROOM_CLIENT_MISMATCH", "您的账号已被锁定机器，请与客服联系！"},
        {"STRING_ROOM_MATCH_NOT_BEGIN", "比赛未开始，敬请关注！"},
        {"STRING_ROOM_NEED_ROOMPASS", "请输入房间密码！"},
        {"STRING_ROOM_ROOMPASS_WRONG", "您的房间密码输入错误，请确认后重新进入该房间！"},
        {"STRING_ROOM_GUEST_NOT_ALLOWED", "游客不允许进入该房间，请升级账号！"},
        {"STRING_ROOM_LOCKED_IN_GAME", "锁定在游戏中！"},
        {"STRING_ROOM_NOT_REAL_AUTH_NAME", "您没有实名认证,请先实名认证！"},
        {"STRING_ROOM_ACCESS_TOKEN_WRONG", "您的登录信息过时，请重新登录"},
    };
    // The expected text is wrapped in a string_view so that characters are compared, not pointers.
    // EXPECT lets the loop carry on, so one run lists all the texts that differ, each with its
    // key.
    for (const auto& [key, text] : cases) EXPECT_EQ(ClientString::find(key), std::string_view(text)) << key;
    // The same text is reachable as a named constant, without a lookup by key; this checks that
    // route next to the lookup made above.
    EXPECT_EQ(ClientString::STRING_ROOM_FULL, "房间已满，请选择其他房间！");
}

TEST(ClientString, EveryKeyTheScreensShowHasATextWithItsPlaceholders) {
    // key, then the placeholders its showing screen fills ("" for none)
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"STRING_BIND_MOBILE_SUCCEED", {"$MobileNumber$"}},
        {"STRING_CONFIRM_DEL_CONTACT", {"$UserName$"}},
        {"STRING_GAMEBOX_COPY_RIGHT", {"$PubilcNum$"}},
        {"STRING_LOTTERY_TO_PRIZE", {"$prizeName$"}},
        {"STRING_MAIL_DEL_TIME1", {"$d$"}},
        {"STRING_MAIL_DEL_TIME2", {"$h$"}},
        {"STRING_MATCHERS_MATCH_INFO", {"$requireCount$"}},
        {"STRING_MONEY_BOX_TIP", {"$d$", "$h$"}},
        {"STRING_MONTHCARD_DAILYWEALTH", {"$daily$"}},
        {"STRING_MONTHCARD_DAILYWEALTH2", {"$daily$"}},
        {"STRING_MONTHCARD_DAYS", {"$days$"}},
        {"STRING_PACKAGE_EXPIREDTIME_D", {"$d$", "$h$"}},
        {"STRING_PRESENT_CONTENT", {"$itemnum$", "$itemname$", "$plauid$"}},
        {"STRING_PRESENT_CONTEXT", {"$nickname$", "$count$", "$itemname$"}},
        {"STRING_RELIEF_WEALTH_TESK", {"$Wealth$"}},
        {"STRING_WHETHER_EXCHANGE_AWARD", {"$awardCount$", "$awardName$"}},
        {"STRING_LOGIN_MOBILE_VERIFY_TIP", {"$mobileNum$"}},
        {"STRING_ROOM_LOGIN_ERROR", {"$ErrorId$"}},
    };
    for (const auto& [key, marks] : cases) {
        auto text = ClientString::find(key);
        // The result is dereferenced next, so a missing key must end the test here. A missing
        // placeholder is milder: it is reported with its key and the loop moves on to the next
        // mark.
        ASSERT_TRUE(text) << key;
        // Each mark is searched for on its own, so their order in the sentence is free.
        // STRING_MONEY_BOX_TIP passes with $h$ ahead of $d$, which leaves the wording open as long
        // as both are there.
        for (const char* m : marks) EXPECT_NE(text->find(m), std::string_view::npos) << key << " lacks " << m;
    }
    // For these keys only presence and a non-empty text are required, so their wording may change
    // without touching this test. Removing or renaming a key does fail.
    const char* shown[] = {
        "STRING_BANK_PWD_ERROR", "STRING_GOTO_RECHARGE", "STRING_DEPOSIT_WEALTH_ERR_LOCKED", "STRING_FAILED_TO_GET_DATA",
        "STRING_GOLD_NOT_ENOUGH_RECHARGE", "STRING_ITEM_BUY_PROPS_FAIL", "STRING_ITEM_BUY_PROPS_SUCCESS",
        "STRING_OUT_DAY_LIMIT_BUY", "STRING_REPLACE_ORDER_ERROR", "STRING_REPLACING_ORDER", "STRING_SCORE_TYPE_WEALTH",
        "STRING_WEALTH_NOT_ENOUGH_RECHARGE", "STRING_DOWNLOAD_WITH_LTE", "STRING_SHARE_CANCEL", "STRING_SHARE_ERROR",
        "STRING_SHARE_FILD", "STRING_SHARE_SUCCESS", "STRING_MONTHCARD_BAIYIN", "STRING_MONTHCARD_HUANGJIN",
        "STRING_MONTHCARD_QINGTONG", "STRING_SCORE_TYPE_DIAMOND", "STRING_SCORE_TYPE_REWARD",
        "STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING", "STRING_LOGIN_ERR_USER_NOT_EXIST", "STRING_LOGIN_OTHER_WHERE",
        "STRING_MATCH_NOT_START", "STRING_MATCH_SIGN_SUCCESS", "STRING_QUIT_MATCH_FAILED", "STRING_QUIT_MATCH_MATCHING",
        "STRING_QUIT_MATCH_NOT_ALLOW", "STRING_QUIT_MATCH_SUCCESS", "STRING_ROOM_CONNECT_CLOSED",
        "STRING_SIGN_MATCH_ERR_CLIENT_MATCHER_FULL", "STRING_SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH",
        "STRING_SIGN_MATCH_ERR_ENDED", "STRING_SIGN_MATCH_ERR_FAILED", "STRING_SIGN_MATCH_ERR_HAS_NO_ITEM",
        "STRING_SIGN_MATCH_ERR_ITEM_NOT_ENOUGH", "STRING_SIGN_MATCH_ERR_MATCHING", "STRING_SIGN_MATCH_ERR_NO_INSTANCE",
        "STRING_SIGN_MATCH_ERR_NO_QUALIFICATION", "STRING_SIGN_MATCH_ERR_WEALTH_LOCKED",
        "STRING_SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH", "STRING_START_GAME_FAILD", "STRING_SWITCH_OTHER_GAMEROOM",
        "STRING_FIRST_GUEST_LOGIN_TIP", "STRING_GET_ACCOUNT_LIST_FAILED", "STRING_GET_SMS_VERIFY_CODE_FAILED",
        "STRING_LOGIN_MOBILE_NUMBER_ERROR", "STRING_MOBILE_NUM_INVALID", "STRING_MOBILE_PHONE_NO_BIND",
        "STRING_START_FROM_PLAZA", "STRING_USER_INFO_HELP_103", "STRING_USER_INFO_HELP_104",
        "STRING_USER_INFO_PHONE_EMPTY", "STRING_PLEASE_LOOK_FORWARD_TO", "STRING_UNEQUIP_FAILED",
        "STRING_UNEQUIP_SUCCEED", "STRING_CHECK_VERISON", "STRING_CHECK_VERISON_MAY_UPDATE",
        "STRING_GAMEAPP_UPDATE_STATUS_ERROR", "MODIFY_NICKNAME_ERR_EXIST", "MODIFY_NICKNAME_ERR_FAILED",
        "MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR", "MODIFY_NICKNAME_ERR_NO_ITEM", "MODIFY_NICKNAME_ERR_SUCCESS",
        "MODIFY_NICKNAME_ERR_TOO_LONG", "STRING_AWARD_TICKET_NOT_ENOUGH", "STRING_BANK_CARD_NO_BIND", "STRING_BINDED",
        "STRING_BINDED_INVITE_CODE", "STRING_BINDED_MOBILE", "STRING_BIND_INVITE_CODE_FAILD",
        "STRING_BIND_INVITE_CODE_SUCCESS", "STRING_CANNOT_PRESENT_TO_SELF", "STRING_CHN_GE", "STRING_CONTACT_ADD",
        "STRING_CONTACT_ALLADD", "STRING_CONTACT_CAN_NOT_GET_LEAVEMSG", "STRING_CONTACT_DEFAULT_FIND_TIP",
        "STRING_CONTACT_DEFAULT_MOTTO", "STRING_CONTACT_DEFAULT_MSG_TIP", "STRING_CONTACT_GET_MY_LEAVEMSG_FAILED",
        "STRING_CONTACT_HAVE_ALLADD", "STRING_CONTACT_HAVE_MAX_FRIENDS_NUM", "STRING_CONTACT_MSG_CANNT_EMPTY",
        "STRING_CONTACT_NO_MATCH_FRIENDS", "STRING_CONTACT_OTHER_CONTACT_FULL", "STRING_CONTACT_SEND_TOO_FAST",
        "STRING_COPY_RIGHT", "STRING_COUNT_NOT_ENOUGH", "STRING_DEPOSIT_WEALTH_ERR_FAILED",
        "STRING_DEPOSIT_WEALTH_ERR_NOTENOUGH", "STRING_DEPOSIT_WEALTH_ERR_SUCCESS", "STRING_ENTER_NEW_PWD",
        "STRING_ENTER_NEW_PWD_AGAIN", "STRING_ENTER_OLD_PWD", "STRING_ENTER_REGISTER_INFO", "STRING_ENTER_VERIFYCODE",
        "STRING_EQUIP_FAILED", "STRING_EQUIP_SUCCEED", "STRING_ERROR_READ_CONFIG", "STRING_EXCHANGE_SUCCEED",
        "STRING_EXCHANGE_TARIFFE_SUCCEED", "STRING_FORTUNE_CAT", "STRING_GAME_REPLAY_DOWNLOADED_FAILED",
        "STRING_GET_MAIL_ATTACH_FAILED", "STRING_GET_NICKNAME_CARD", "STRING_GUEST_CANT_BUY_PROP_TIP",
        "STRING_ID_CANNOT_NULL", "STRING_INFOR_INCOMPLETE", "STRING_INIT_BANK_PWD", "STRING_INPUT_EMPTY",
        "STRING_INPUT_NICKNAME", "STRING_INVITE_CODE_NULL", "STRING_ITEM_NO_FIND", "STRING_MAIL_DELETE_FAIL",
        "STRING_MAIL_DELETE_SUCCESS", "STRING_MAIL_NO_RECEIVED", "STRING_MATCH_ACCEPT_SIGN", "STRING_MATCH_ENDING",
        "STRING_MATCH_FEE_TYPE_CONTINUE", "STRING_MATCH_FEE_TYPE_UNACCEPT", "STRING_MATCH_FREE",
        "STRING_MATCH_MATCHING", "STRING_MATCH_NOT_OPEN", "STRING_MATCH_PAUSED", "STRING_MATCH_PREPARE",
        "STRING_MOBILE_NUMBER_MUST_INT", "STRING_MODEFY_BANK_PWD_SUCCESS", "STRING_MODIFY_BANK_PWD_ERR_FAILED",
        "STRING_MODIFY_BANK_PWD_ERR_INCORRECT", "STRING_MODIFY_BANK_PWD_ERR_UNINIT", "STRING_MODIFY_PWD_ERR_FAILED",
        "STRING_MODIFY_PWD_ERR_INCORRECT", "STRING_MODIFY_PWD_SUCCESS", "STRING_MONTHCARD_DATA_FAILED",
        "STRING_MONTHCARD_RECEIVE_FAILED", "STRING_MONTHCARD_WAN", "STRING_NEW_OLD_PWD_MUST_NOT_SAME",
        "STRING_NOTINPUT_OR_ILLEGAL", "STRING_NO_ENOUGH_WEALTH_BUY_BIG_HORN", "STRING_NO_LOTTERY_PALY_GAME_AGAIN",
        "STRING_NO_LOTTERY_TORROW_AGAIN", "STRING_PACKAGE_EXPIREDTIME_O", "STRING_PAY_CANCEL", "STRING_PAY_FAIL",
        "STRING_PAY_NETWORK_ERROR", "STRING_PAY_NOW_PAYING", "STRING_PAY_PRODUCTION_INFOR_INCOMPLETE",
        "STRING_PAY_SUCCESS", "STRING_PLAZA_MESSAGE_MSG_EMPTY", "STRING_PLAZA_MESSAGE_NO_HORN",
        "STRING_PLAZA_MESSAGE_SEND_OUT_TIP", "STRING_PLAZA_MESSAGE_STRING_LEN_LONG", "STRING_PRESENT_DENYED",
        "STRING_PRESENT_FAILED_CHECKID", "STRING_PRESENT_HIGHNUM", "STRING_PRESENT_ITEM_NOT_ENOUGH",
        "STRING_PRESENT_SUCCEED", "STRING_PRESENT_TITLE", "STRING_PWD_LENGTH_RANGE", "STRING_RANK_EDIT_STATUS_FAILED",
        "STRING_RANK_EDIT_STATUS_SUCCESS", "STRING_RANK_PROCLAIM_EDIT_FAILED", "STRING_RANK_PROCLAIM_EDIT_SUCCESS",
        "STRING_RELIEF_WEALTH_GUEST_GUIDE_UPDATE", "STRING_REQUEST_AWARD_FAID", "STRING_REQUEST_AWARD_RECORD_FAID",
        "STRING_REQUEST_PRIZE_DETAIL_FAID", "STRING_SCORE_TYPE_GOLD", "STRING_SCORE_TYPE_TICKET",
        "STRING_SEARCH_NO_USER", "STRING_SENDER_SELF", "STRING_SEND_APPLY_TO_CONTACT", "STRING_TWO_PWD_NOT_SAME",
        "STRING_UNBOUND", "STRING_UPGRADE_ACCOUNT_SUCCESS", "STRING_USER_INFO_LOGIN", "STRING_USER_INFO_SESSIONKEY",
        "STRING_USER_NOT_EXIT_INPUT_AGAIN", "STRING_WEALTH_FAIL", "STRING_WECHAT_USER_BUY_RENAME_CARD",
        "STRING_WITHDRAW_BANK_PWD_ERROR", "STRING_WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_EXPIRED",
        "STRING_WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_WRONG", "STRING_WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT",
        "STRING_WITHDRAW_WEALTH_ERR_FAILED", "STRING_WITHDRAW_WEALTH_ERR_VERIFY_CODE_EXPIRED",
        "STRING_WITHDRAW_WEALTH_ERR_VERIFY_CODE_WRONG", "STRING_WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH",
        "STRING_WRONG_MOBILE_NUMBER", "STRING_WRONG_PWD_CHAR", "WITHDRAW_WEALTH_ERR_SUCCESS",
    };
    for (const char* key : shown) {
        auto text = ClientString::find(key);
        // A key that is absent and a key with an empty text are told apart: the first stops the
        // test, the second is reported by the next check and the loop continues.
        ASSERT_TRUE(text) << key;
        EXPECT_FALSE(text->empty()) << key;
    }
    // Checks the table itself, not the lists above: insert() returns false in second when the key
    // is already in the set, so a key entered twice is named in the failure. With a repeated key,
    // a lookup could give back only one of the two texts.
    std::set<std::string_view> keys;
    for (const auto& [key, text] : ClientString::entries()) EXPECT_TRUE(keys.insert(key).second) << "twice: " << key;
}

// The two lookups differ on a missing key. find() returns an empty result the caller can test,
// while text() returns "" and so cannot tell a missing key from an empty text. Code that must
// notice the difference has to use find().
TEST(ClientString, AKeyTheTableLacksReadsAsNothing) {
    EXPECT_FALSE(ClientString::find("STRING_NO_SUCH_KEY"));
    EXPECT_EQ(ClientString::text("STRING_NO_SUCH_KEY"), "");
    EXPECT_EQ(ClientString::text("STRING_SCORE_TYPE_GOLD"), "V币");
}

TEST(HallConstants, SwitchOptionsAreDistinctSingleBits) {
    // Shared by all expansions of the macro below, so an option is compared with those listed
    // before it.
    std::set<int64_t> seen;
// Two checks per option. popcount must be 1, which rules out 0 (no bit) and a combined value such
// as 3 (two bits); the cast is there because std::popcount accepts only unsigned types. The insert
// then fails if an earlier option has the same bit. Together they let options be joined with | and
// tested one by one with &.
#define GC_CHECK_SWITCH(name)                                                   \
    EXPECT_EQ(std::popcount(static_cast<uint64_t>(HallConstants::name)), 1) << #name; \
    EXPECT_TRUE(seen.insert(HallConstants::name).second) << #name;
    // The list macro applies the check to each name it holds, so an option added to that list is
    // covered without editing this test. #name puts the option's own name into the failure
    // message.
    GC_HALL_SWITCH_OPTIONS(GC_CHECK_SWITCH)
#undef GC_CHECK_SWITCH
    EXPECT_EQ(HallConstants::SWITCH_OPT_POPUP_HIDE, 256);
    // This is 1 << 30, and the 256 above is 1 << 8. The loop proves only that the bits are
    // distinct, so two options could trade bits unnoticed; these two literals pin actual
    // positions.
    EXPECT_EQ(HallConstants::SWITCH_OPT_RED_PACKAGE_HIDE, 1073741824);
}

// Expected values are written out as literals, so renumbering a constant fails here even if all
// code using its name still builds and agrees with itself.
TEST(HallConstants, ValuesThatPeersCompareWith) {
    EXPECT_EQ(HallConstants::WAITINGLAYER_RESULT_CANCEL, 3);
    EXPECT_EQ(HallConstants::MSGBOX_TYPE_OK_CANCEL, 2);
    EXPECT_EQ(HallConstants::MSGBOX_RESULT_OK, 1);
    EXPECT_EQ(HallConstants::kPayNowPaying, 8);
    EXPECT_EQ(HallConstants::ITEM_NERIT_SLOT, 41001);
    EXPECT_EQ(HallConstants::ITEM_NERIT_HEAD, 41002);
    // The same number as SWITCH_OPT_POPUP_HIDE, 256, in an unrelated group. A value has meaning
    // only within its own group, so constants must not be exchanged between groups because their
    // numbers happen to match.
    EXPECT_EQ(HallConstants::MATCH_STATUS_PAUSED, 256);
    EXPECT_EQ(HallConstants::APP_CLIENT_ZEPH, 3);
    EXPECT_EQ(HallConstants::EMPTY_MD5_STRING, "d41d8cd98f00b204e9800998ecf8427e");
    // Here the text of the string is what counts, not the name of the constant: "GuestSerial" and
    // "appSpm" are compared exactly, with upper and lower case kept apart.
    EXPECT_EQ(HallConstants::KEY_GUEST_SERIAL, "GuestSerial");
    EXPECT_EQ(HallConstants::USERDEAULT_APP_SPM, "appSpm");
    // A negative value, so whatever stores or carries it needs a signed type.
    EXPECT_EQ(ServiceString::UserDefine::UT_GUEST, -100);
    EXPECT_EQ(ServiceString::UserDefine::WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT, 15);
    // USER_END is not the highest number in UpdateDefine: the constant checked next is 63. Code
    // must not take 38 as the upper limit of the group.
    EXPECT_EQ(ServiceString::UpdateDefine::USER_END, 38);
    EXPECT_EQ(ServiceString::UpdateDefine::USER_GAME_FIELD_GAME_EXT_DATA_UPDATE, 63);
}

TEST(HallConstants, TheDefaultBankPasswordIsASettingNeverLogged) {
    // Declared ahead of the sink because the lambda keeps a reference to it; the sink must be gone
    // before this vector is.
    std::vector<std::string> lines;
    // The sink that was active is returned here and kept, so that it can be put back once the line
    // has been captured.
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    // Set before anything is logged, since the log line below is expected to come out without this
    // value.
    HallConstants::setDefaultBankPassword("864213");
    EXPECT_EQ(HallConstants::DEFAULT_BANK_PASSWORD(), "864213");
    // Passes the password as an ordinary format argument, the way a careless log call would, so
    // the hiding has to happen inside the logging path and not at the call.
    GC_LOG("bank password {}", HallConstants::DEFAULT_BANK_PASSWORD());
    // Put back ahead of the ASSERT below, which returns on failure; otherwise later logging would
    // write into a vector that no longer exists.
    core::setLogSink(previous);
    // Both the setting and the list of secret texts outlive this test, so each is reset. Otherwise
    // a later test that logs 864213 could find it hidden.
    HallConstants::setDefaultBankPassword("");
    core::clearSecretLiterals();
    // The line must still arrive, only without the digits. Without this check a dropped line would
    // leave lines[0] reading past the end of an empty vector.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("864213"), std::string::npos) << lines[0];
}

TEST(AnalyticsEventIds, NamesAreReportedAsWritten) {
    // Spellings such as "rechage" and "invate" are part of the expected value. Correcting a letter
    // would make the client report under a different event name, so constant and expected text
    // must stay as they are.
    EXPECT_EQ(ANALYTICS_EVENT_ID_RECHARGE, "rechage_btn_clicked");
    EXPECT_EQ(ANALYTICS_EVENT_ID_INVITE, "invate_btn_clicked");
    EXPECT_EQ(ANALYTICS_EVENT_ID_DEPOSITE, "deposite_btn_clicked");
    // Two constants are compared with each other here, without a literal: they must stay equal,
    // and the count at the end of this test relies on that one shared name.
    EXPECT_EQ(ANALYTICS_EVENT_ID_QUICK_START, ANALYTICS_EVENT_ID_QUICK_START_BTN_CLICKED);
    EXPECT_EQ(ANALYTICS_EVENT_ID_BUY_ITEM_RESULT, "buy_item_result");
    // Apart from the one shared quick-start name, every constant reports its own event.
    std::set<std::string_view> names;
    for (const auto& [constant, name] : AnalyticsEventDefineConstants::entries()) names.insert(name);
    // One shared name makes the set one smaller than the table: three constants of which two share
    // a name give 2 names, and 2 + 1 = 3. A second accidental repeat breaks the sum, and so does
    // giving the quick-start pair separate names.
    EXPECT_EQ(names.size() + 1, AnalyticsEventDefineConstants::entries().size());
}

}  // namespace

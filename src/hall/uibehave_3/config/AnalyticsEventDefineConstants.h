/*
 * Generates two things from a single macro list, so they cannot drift apart: a compile-time string
 * constant for each row, and a run-time table that pairs the constant's name with its event text.
 * The list takes another macro, X, as its argument and applies it to each row; the header expands
 * it once with a macro that defines constants and once with a macro that writes table entries. The
 * constants sit directly in namespace hall, while entries() sits in the nested
 * AnalyticsEventDefineConstants namespace. Adding an event therefore means adding one row, with no
 * second place to update.
 */
#pragma once
// The analytics event ids: each constant holds the event name that is logged
// through the runtime's analytics object. The names go to the analytics service
// letter for letter, misspellings included ("rechage_btn_clicked"), and two
// constants share "quick_start_btn_clicked".
#include <string_view>
#include <utility>
#include <vector>

namespace hall {

// Each row but the last must end in a backslash with nothing after it. The last row has one too,
// so the blank line below it is what ends the macro and has to stay. A note inside the list must
// use the block comment form, because a line comment would run on over the rows joined to it.
// Constant names must be unique or the definitions clash, but event texts may repeat. Correcting
// "rechage_btn_clicked" would make ANALYTICS_EVENT_ID_RECHARGE log the same event as
// ANALYTICS_EVENT_ID_RECHARGE_BTN_CLICKED, and the two could no longer be told apart.
#define GC_HALL_ANALYTICS_EVENT_IDS(X) \
    X(ANALYTICS_EVENT_ID_CONNECT, "connect") \
    X(ANALYTICS_EVENT_ID_CONNECT_CLOSED, "connect_closed") \
    X(ANALYTICS_EVENT_ID_LOGIN_PLAZA, "login_plaza") \
    X(ANALYTICS_EVENT_ID_LOGIN_PLAZA_ERR, "login_plaza_error") \
    X(ANALYTICS_EVENT_ID_LOGIN_ROOM, "login_room") \
    X(ANALYTICS_EVENT_ID_LOGIN_ROOM_ERR, "login_room_error") \
    X(ANALYTICS_EVENT_ID_CLOSE, "close") \
    X(ANALYTICS_EVENT_ID_SOCIAL_SHARE, "social_share_btn_clicked") \
    X(ANALYTICS_EVENT_ID_HEAD_IMG, "head_img_clicked") \
    X(ANALYTICS_EVENT_ID_ACTIVITY, "activity_btn_clicked") \
    X(ANALYTICS_EVENT_ID_QUICK_START, "quick_start_btn_clicked") \
    X(ANALYTICS_EVENT_ID_RECHARGE, "rechage_btn_clicked") \
    X(ANALYTICS_EVENT_ID_MARKET, "market_btn_clicked") \
    X(ANALYTICS_EVENT_ID_RANK, "rank_btn_clicked") \
    X(ANALYTICS_EVENT_ID_ACTIVITY2, "activity2_btn_clicked") \
    X(ANALYTICS_EVENT_ID_SHOP, "shop_btn_clicked") \
    X(ANALYTICS_EVENT_ID_TASK, "task_btn_clicked") \
    X(ANALYTICS_EVENT_ID_MESSAGE, "message_btn_clicked") \
    X(ANALYTICS_EVENT_ID_EXCHANGE, "exchange_btn_clicked") \
    X(ANALYTICS_EVENT_ID_INVITE, "invate_btn_clicked") \
    X(ANALYTICS_EVENT_ID_NORMAL_LOTTERY, "normal_lottery_clicked") \
    X(ANALYTICS_EVENT_ID_WEALTH_LOTTERY, "wealth_lottery_clicked") \
    X(ANALYTICS_EVENT_ID_GOTO_GAMEBOX, "goto_gamebox_layer") \
    X(ANALYTICS_EVENT_ID_GAMEBTN_CLICKED, "game_btn_clicked") \
    X(ANALYTICS_EVENT_ID_STIMULATE_AD_CLICKED, "stimulate_ad_clicked") \
    X(ANALYTICS_EVENT_ID_HALL_AD_CLICKED, "hall_ad_clicked") \
    X(ANALYTICS_EVENT_ID_HALL_CJ_CLICKED, "hall_cj_clicked") \
    X(ANALYTICS_EVENT_ID_HALL_JD_CLICKED, "hall_jd_clicked") \
    X(ANALYTICS_EVENT_ID_HALL_WP_CLICKED, "hall_wp_clicked") \
    X(ANALYTICS_EVENT_ID_HALL_ED_CLICKED, "hall_ed_clicked") \
    X(ANALYTICS_EVENT_ID_ROOMBTN_CLICKED, "room_btn_clicked") \
    X(ANALYTICS_EVENT_ID_QUICK_START_BTN_CLICKED, "quick_start_btn_clicked") \
    X(ANALYTICS_EVENT_ID_SIGNIN, "signin_btn_clicked") \
    X(ANALYTICS_EVENT_ID_NO_SIGNIN_CLOSE, "close_signin_layer_without_operation") \
    X(ANALYTICS_EVENT_ID_GAME_RULE, "rule_btn_clicked") \
    X(ANALYTICS_EVENT_ID_SETTING, "setting_btn_clicked") \
    X(ANALYTICS_EVENT_ID_SWITCH_ACCOUNT, "switch_account_btn_clicked") \
    X(ANALYTICS_EVENT_ID_SET_AUTO_READY, "set_auto_ready_btn_clicked") \
    X(ANALYTICS_EVENT_ID_SET_PLAY_ANI, "set_play_ani_btn_clicked") \
    X(ANALYTICS_EVENT_ID_HELP, "help_btn_clicked") \
    X(ANALYTICS_EVENT_ID_CHECK_VERSION, "check_version_btn_clicked") \
    X(ANALYTICS_EVENT_ID_SERVICE, "service_btn_clicked") \
    X(ANALYTICS_EVENT_ID_USER_AGREE, "user_agree_btn_clicked") \
    X(ANALYTICS_EVENT_ID_PRIVACY_CLAUSE, "privacy_clause_btn_clicked") \
    X(ANALYTICS_EVENT_ID_PARENT_CUSTODY, "parent_custody_btn_clicked") \
    X(ANALYTICS_EVENT_ID_MUSIC_BTN_CLICKED, "music_btn_clicked") \
    X(ANALYTICS_EVENT_ID_SOUND_BTN_CLICKED, "sound_btn_clicked") \
    X(ANALYTICS_EVENT_ID_UPGRADE_ACCOUNT, "upgrade_account_btn_clicked") \
    X(ANALYTICS_EVENT_ID_UPGRADE_CANCEL, "upgrade_account_cancelled") \
    X(ANALYTICS_EVENT_ID_BIND_MOBILE, "bind_mobile_btn_clicked") \
    X(ANALYTICS_EVENT_ID_OBTAIN_CODE, "obtain_code_btn_clicked") \
    X(ANALYTICS_EVENT_ID_BIND_MOBILE_CANCEL, "bind_mobile_cancelled") \
    X(ANALYTICS_EVENT_ID_MODIFY_PWD, "modify_pwd_btn_clicked") \
    X(ANALYTICS_EVENT_ID_MODIFY_PWD_CANCEL, "modify_pwd_cancelled") \
    X(ANALYTICS_EVENT_ID_COPY_ID, "copy_id_to_clipboard_btn_clicked") \
    X(ANALYTICS_EVENT_ID_ANTI_ADDICTION, "anti_addiction_btn_clicked") \
    X(ANALYTICS_EVENT_ID_BANK_BTN_CLICKED, "bank_btn_clicked") \
    X(ANALYTICS_EVENT_ID_CLOSE_BANK_NO_OPERATE, "close_bank_without_operation") \
    X(ANALYTICS_EVENT_ID_DEPOSITE, "deposite_btn_clicked") \
    X(ANALYTICS_EVENT_ID_WITHDRAW, "withdraw_btn_clicked") \
    X(ANALYTICS_EVENT_ID_REMEMBER_BANK_PWD, "remember_bank_pwd_chk_clicked") \
    X(ANALYTICS_EVENT_ID_MODIFY_BANK_PWD, "modify_bank_pwd_btn_clicked") \
    X(ANALYTICS_EVENT_ID_MODIFY_BANK_PWD_CANCEL, "modify_bank_pwd_cancelled") \
    X(ANALYTICS_EVENT_ID_GAME_BOX, "game_box_btn_clicked") \
    X(ANALYTICS_EVENT_ID_READY_CREATE_BOX, "ready_create_box_btn_clicked") \
    X(ANALYTICS_EVENT_ID_CREATE_BOX, "create_box_btn_clicked") \
    X(ANALYTICS_EVENT_ID_JOIN_BOX, "join_box_btn_clicked") \
    X(ANALYTICS_EVENT_ID_CREATED_BOX_LIST, "created_box_list_btn_clicked") \
    X(ANALYTICS_EVENT_ID_RECORD_LIST, "record_list_btn_clicked") \
    X(ANALYTICS_EVENT_ID_GOTO_HALL, "goto_hall_layer") \
    X(ANALYTICS_EVENT_ID_GUEST_LOGIN_BTN_CLICKED, "guest_btn_clicked") \
    X(ANALYTICS_EVENT_ID_ACCOUNT_LOGIN_BTN_CLICKED, "account_btn_clicked") \
    X(ANALYTICS_EVENT_ID_WECHAT_LOGIN_BTN_CLICKED, "wechat_btn_clicked") \
    X(ANALYTICS_EVENT_ID_RENAME_BTN_CLICKED, "rename_btn_clicked") \
    X(ANALYTICS_EVENT_ID_RENAME_SUCCESS, "rename_success") \
    X(ANALYTICS_EVENT_ID_RECHARGE_SUCCESS, "recharge_success") \
    X(ANALYTICS_EVENT_ID_RECHARGE_FAILED, "recharge_failed") \
    X(ANALYTICS_EVENT_ID_TRUMPET_BTN_CLICKED, "trumpet_btn_clicked") \
    X(ANALYTICS_EVENT_ID_HORN_SEND_BTN_CLICKED, "horn_send_btn_clicked") \
    X(ANALYTICS_EVENT_ID_HORN_SEND_BTN_CANCEL, "horn_send_btn_cancel") \
    X(ANALYTICS_EVENT_ID_BUY_HORN_BTN_CLICKED, "buy_horn_btn_clicked") \
    X(ANALYTICS_EVENT_ID_GET_REWARD_BTN_CLICKED, "task_get_reward_btn_clicked") \
    X(ANALYTICS_EVENT_ID_GOTO_PLAY_BTN_CLICKED, "task_goto_play_btn_clicked") \
    X(ANALYTICS_EVENT_ID_RECHARGE_BTN_CLICKED, "recharge_btn_clicked") \
    X(ANALYTICS_EVENT_ID_BUY_ITEM_BTN_CLICKED, "buy_item_btn_clicked") \
    X(ANALYTICS_EVENT_ID_BUY_ITEM_RESULT, "buy_item_result") \

// The first row becomes: inline constexpr std::string_view ANALYTICS_EVENT_ID_CONNECT = "connect";
// the inline keyword lets many source files include the header and still share one definition of
// each constant.
#define GC_HALL_ANALYTICS_CONSTANT(name, text) inline constexpr std::string_view name = text;
// No semicolon follows, since each expanded row brings its own.
GC_HALL_ANALYTICS_EVENT_IDS(GC_HALL_ANALYTICS_CONSTANT)
#undef GC_HALL_ANALYTICS_CONSTANT

namespace AnalyticsEventDefineConstants {
// Every (constant name, event name) pair.
inline const std::vector<std::pair<std::string_view, std::string_view>>& entries() {
// The # operator turns the constant's identifier itself into a string, so the first row becomes
// {"ANALYTICS_EVENT_ID_CONNECT", "connect"}, and the comma it leaves after the final row is
// allowed in an initialiser list.
#define GC_HALL_ANALYTICS_ENTRY(name, text) {#name, text},
    // Filled on the first call and kept for the life of the process, in the order of the list. The
    // views point at string literals, so they stay valid when copied out of the table. A search by
    // event text can match two rows, as with "quick_start_btn_clicked"; a search by constant name
    // matches at most one.
    static const std::vector<std::pair<std::string_view, std::string_view>> table{
        GC_HALL_ANALYTICS_EVENT_IDS(GC_HALL_ANALYTICS_ENTRY)};
#undef GC_HALL_ANALYTICS_ENTRY
    return table;
}
}  // namespace AnalyticsEventDefineConstants

}  // namespace hall

#pragma once
// The numbered indexes through which screens name a native setting, and the
// small enumerations of the configuration manager. The numbers are the native
// runtime's own, so they never change.
namespace hall {

namespace ConfigUrlIndex {
inline constexpr int CONFIG_URL_CUSTOMFACE_DOWNLOAD = 0;
inline constexpr int CONFIG_URL_AUTOUPDATE_CHECK = 1;
inline constexpr int CONFIG_URL_CREATE_ORDER = 2;
inline constexpr int CONFIG_URL_API_DOMAIN = 3;
inline constexpr int CONFIG_URL_API_DOMAIN2 = 4;
inline constexpr int CONFIG_URL_ACTIVITY = 5;
inline constexpr int CONFIG_URL_MARKET = 6;
inline constexpr int CONFIG_URL_RANK = 7;
inline constexpr int CONFIG_URL_GAMEREPLAY_DOWNLOAD = 8;
inline constexpr int CONFIG_URL_RECHARGE = 9;
inline constexpr int CONFIG_URL_CUSTOMER_SERVICE = 10;
inline constexpr int CONFIG_URL_OFFICIAL_WEBSITE = 11;
// 12 to 15 are unused by the runtime.
inline constexpr int CONFIG_URL_RESET_PASSWORD = 16;
// The plug-in bars' customer-service button asks for this one; the runtime
// knew no number for it, so ours is the next free index.
inline constexpr int CONFIG_URL_LUMBRA_CUSTOMER_SERVICE = 17;
// The maker's mobile web site (the fishing settings' help and guardianship
// pages); also ours, the next free index.
inline constexpr int CONFIG_URL_MOBILE_WEBSITE = 18;
}  // namespace ConfigUrlIndex

namespace ConfigUInt32Values {
inline constexpr int CONFIG_UINT32_POPULATION_TIMES = 0;
inline constexpr int CONFIG_UINT32_BANK_TIP_TIMES = 1;
inline constexpr int CONFIG_UINT32_LAST_LOGIN_DATA = 2;
inline constexpr int CONFIG_UINT32_LAST_ACTIVITY_DATA = 3;
inline constexpr int CONFIG_UINT32_LAST_TASK_DATA = 4;
inline constexpr int CONFIG_UINT32_LAST_LOTTERY_DATA = 5;
inline constexpr int CONFIG_UINT32_LOTTERY_TIME = 6;
inline constexpr int CONFIG_UINT32_LOTTERY_COUNT = 7;
inline constexpr int CONFIG_UINT32_POPULATION_RATE = 8;
inline constexpr int CONFIG_UINT32_UI_BEHAVE = 9;
inline constexpr int CONFIG_UINT32_LAST_HALL_SCENE = 10;
inline constexpr int CONFIG_UINT32_UNREADLETTER_COUNT = 11;
inline constexpr int CONFIG_UINT32_GUEST_LOGIN_COUNT = 12;
inline constexpr int CONFIG_UINT32_RED_PACKET_TASK_COUNT = 13;
}  // namespace ConfigUInt32Values

namespace ConfigBoolValues {
inline constexpr int CONFIG_BOOL_AUTO_READY = 0;
inline constexpr int CONFIG_BOOL_POKER_ANIMATION = 1;
inline constexpr int CONFIG_BOOL_RECORD_BANK_PWD = 2;
inline constexpr int CONFIG_BOOL_ONLY_GAME = 3;
inline constexpr int CONFIG_BOOL_GOVEXAMINE = 4;
inline constexpr int CONFIG_BOOL_SHOW_APP_SHARE = 5;
inline constexpr int CONFIG_BOOL_SHOW_SHOP = 6;
inline constexpr int CONFIG_BOOL_SHOW_TASK = 7;
inline constexpr int CONFIG_BOOL_SHOW_MESSAGE = 8;
inline constexpr int CONFIG_BOOL_SHOW_ACTIVITY = 9;
inline constexpr int CONFIG_BOOL_SHOW_RECHARGE = 10;
inline constexpr int CONFIG_BOOL_SHOW_GUEST = 11;
inline constexpr int CONFIG_BOOL_SHOW_LOGIN = 12;
inline constexpr int CONFIG_BOOL_SHOW_WECHAT = 13;
inline constexpr int CONFIG_BOOL_SHOW_LOGIN_BTN = 14;
inline constexpr int CONFIG_BOOL_SHOW_LOTTERY = 15;
inline constexpr int CONFIG_BOOL_SHOW_MARKET = 16;
inline constexpr int CONFIG_BOOL_SHOW_RANK = 17;
inline constexpr int CONFIG_BOOL_SHOW_EXTRA_ACTIVITY = 18;
inline constexpr int CONFIG_BOOL_CHECK_MESSAGE = 19;
inline constexpr int CONFIG_BOOL_CHECK_ACTIVITY = 20;
inline constexpr int CONFIG_BOOL_SHOW_ANIMATION = 21;
inline constexpr int CONFIG_BOOL_SHOW_REDPACKET = 22;
inline constexpr int CONFIG_BOOL_SHOW_METAlSLUG = 23;  // lower-case l, as the runtime spells it
inline constexpr int CONFIG_BOOL_SHOW_STREETFIGHTER = 24;
// The battle's online-gift button, hidden unless a deployment shows it (for testers).
inline constexpr int CONFIG_BOOL_SHOW_ONLINE_GIFT = 25;
}  // namespace ConfigBoolValues

namespace ConfigStringValues {
inline constexpr int CONFIG_STRING_SET_TABLE_PWD = 0;
inline constexpr int CONFIG_STRING_SIGNIN_CLASS = 1;
inline constexpr int CONFIG_STRING_SPM = 2;
inline constexpr int CONFIG_STRING_PHONE_NUMBER = 3;
inline constexpr int CONFIG_STRING_BIZ_PROFILE = 4;
inline constexpr int CONFIG_STRING_LAST_TASK_CLICK_DATE = 5;
inline constexpr int CONFIG_STRING_LAST_ACTIVE_CLICK_DATE = 6;
inline constexpr int CONFIG_STRING_LAST_MESSAGE_CLICK_DATE = 7;
inline constexpr int CONFIG_STRING_LAST_RECOMMEND_CLICK_DATE = 8;
inline constexpr int CONFIG_STRING_LAST_LOGIN_DATE = 9;
inline constexpr int CONFIG_STRING_LAST_ACTIVITY_DATE = 10;
inline constexpr int CONFIG_STRING_LAST_TASK_DATE = 11;
inline constexpr int CONFIG_STRING_LAST_LOTTERY_DATE = 12;
inline constexpr int CONFIG_STRING_LOTTERY_TIME = 13;
inline constexpr int CONFIG_STRING_LAST_LOTTERY_CLICK_DATE = 14;
inline constexpr int CONFIG_STRING_FIRST_LOGIN_DATE = 15;
inline constexpr int CONFIG_STRING_LAST_POPUP_FINISH_DATE = 16;
inline constexpr int CONFIG_STRING_GUEST_LOGIN_DATE = 17;
inline constexpr int CONFIG_STRING_LAST_RANK_CLICK_DATE = 18;
inline constexpr int CONFIG_STRING_LAST_FRIEND_CLICK_DATE = 19;
inline constexpr int CONFIG_STRING_LAST_DISCOUNT_PACKAGE_CLICK_DATE = 20;
inline constexpr int CONFIG_STRING_LAST_FORTUNE_CAT_CLICK_DATE = 21;
inline constexpr int CONFIG_STRING_LAST_MOBILE_APP_CLICK_DATE = 22;
// The addressee form keeps its last details under this index. The runtime
// defined none, and without one the details would land in the lottery date
// key and be lost at the next start; ours is the next free number.
inline constexpr int CONFIG_STRING_ADDRESSEE_DETAIL = 23;
}  // namespace ConfigStringValues

namespace ConfigHallSceneType {
inline constexpr int NORMAL_HALL_SCENE = 0;
inline constexpr int GAME_BOX_HALL_SCENE = 1;
}  // namespace ConfigHallSceneType

namespace UIBehaveType {
inline constexpr int UI_BEHAVE_DEFAULT = 0;
inline constexpr int UI_BEHAVE_GAMEBOX = 1;
inline constexpr int UI_BEHAVE_SCRIPT = 2;
}  // namespace UIBehaveType

namespace ConfigWebDlgType {
inline constexpr int WUIWEBDLG_TYPE_NORMAL = 0;
inline constexpr int WUIWEBDLG_TYPE_RECHARGE = 1;
inline constexpr int WUIWEBDLG_TYPE_RECHARGE_WEIXIN = 2;
inline constexpr int WUIWEBDLG_TYPE_RECHARGE_ALIPAY = 3;
inline constexpr int WUIWEBDLG_TYPE_LOGIN = 4;
inline constexpr int WUIWEBDLG_TYPE_QQ_LOGIN = 5;
inline constexpr int WUIWEBDLG_TYPE_REGISTER = 6;
inline constexpr int WUIWEBDLG_TYPE_NONE = 7;
}  // namespace ConfigWebDlgType

}  // namespace hall

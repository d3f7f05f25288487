#pragma once
// The hall's client constants: result codes of the runtime's waiting layer and
// message box, payment results, items, match codes, switch-option bits, guide
// actions, client editions, storage keys and defaults. Read directly, never changed.
#include <cstdint>
#include <string>
#include <string_view>

namespace hall::HallConstants {

// What the runtime's waiting layer reports when it closes.
inline constexpr int WAITINGLAYER_RESULT_OK = 1;
inline constexpr int WAITINGLAYER_RESULT_TIMEOUT = 2;
inline constexpr int WAITINGLAYER_RESULT_CANCEL = 3;
inline constexpr int WAITINGLAYER_RESULT_CLOSE = 4;

// The runtime's message box: types and results; the mask values are passed by no screen.
inline constexpr int MSGBOX_TYPE_OK = 1;
inline constexpr int MSGBOX_TYPE_OK_CANCEL = 2;
inline constexpr int MSGBOX_RESULT_OK = 1;
inline constexpr int MSGBOX_RESULT_CANCEL = 2;
inline constexpr int MSGBOX_TYPE_MASK = 15;
inline constexpr int MSGBOX_DEF_MASK = 3840;
inline constexpr int MSGBOX_DEFBUTTON1 = 256;
inline constexpr int MSGBOX_DEFBUTTON2 = 512;
inline constexpr int MSGBOX_NO_LAYER_COLOR = 65536;

// Results reported by the channel SDK's payment plug-in.
inline constexpr int kPaySuccess = 0;
inline constexpr int kPayFail = 1;
inline constexpr int kPayCancel = 2;
inline constexpr int kPayTimeOut = 3;
inline constexpr int kPayNetworkError = 4;
inline constexpr int kPayProductionInforIncomplete = 5;
inline constexpr int kPayInitSuccess = 6;
inline constexpr int kPayInitFail = 7;
inline constexpr int kPayNowPaying = 8;
inline constexpr int kPayRechargeSuccess = 9;

// Items and equipment slots.
inline constexpr int ITEM_BIG_HORN = 2;
inline constexpr int ITEM_RENAME_CARD = 27;
inline constexpr int BUY_BIG_HORN_MIN_WEALITH = 300000;
inline constexpr int ITEM_NERIT_TYPE = 1;
inline constexpr int ITEM_NERIT_TYPE2 = 2;
inline constexpr int ITEM_NERIT_TYPE3 = 3;
inline constexpr int ITEM_NERIT_TYPE4 = 4;
inline constexpr int ITEM_NERIT_TYPE5 = 5;
inline constexpr int ITEM_NERIT_TYPE6 = 6;
inline constexpr int ITEM_NERIT_TYPE7 = 7;
inline constexpr int ITEM_NERIT_SLOT = 41001;
inline constexpr int ITEM_NERIT_HEAD = 41002;

// Match fee types.
inline constexpr int MATCH_FEE_TYPE_WEALTH = 1;
inline constexpr int MATCH_FEE_TYPE_ITEM = 2;
inline constexpr int MATCH_FEE_TYPE_UNACCEPT = 3;
inline constexpr int MATCH_FEE_TYPE_CONTINUE = 4;
inline constexpr int MATCH_FEE_TYPE_DIAMOND = 5;

// Match sign-up modes.
inline constexpr int MATCH_SIGN_MODE_NONE = 0;
inline constexpr int MATCH_SIGN_MODE_TIMECTRL = 1;
inline constexpr int MATCH_SIGN_MODE_MATCHERS = 2;

// Match stages as the runtime reports them; screens compare them for equality.
inline constexpr int MATCH_STATUS_STAGE_NOTOPEN = 0;
inline constexpr int MATCH_STATUS_STAGE_PREPARE = 1;
inline constexpr int MATCH_STATUS_STAGE_ACCEPTSIGN = 2;
inline constexpr int MATCH_STATUS_STAGE_MATCHING = 3;
inline constexpr int MATCH_STATUS_STAGE_ENDING = 4;
inline constexpr int MATCH_STATUS_PAUSED = 256;
inline constexpr int MATCH_STATUS_STAGE_MASK = 255;

// Match modes.
inline constexpr int MATCH_MODE_NONE = 0;
inline constexpr int MATCH_MODE_NORMAL = 1;
inline constexpr int MATCH_MODE_LOOP = 2;
inline constexpr int MATCH_MODE_ELITE = 3;
inline constexpr int MATCH_MODE_NEW_CHALLENGE = 4;

// Room entry methods.
inline constexpr int ENTER_ROOM_METHOD_NORMAL = 0;
inline constexpr int ENTER_ROOM_METHOD_DIRECT = 1;

// Match sign-up results.
inline constexpr int SIGN_MATCH_ERR_SUCCESS = 0;
inline constexpr int SIGN_MATCH_ERR_PREPARE = 1;
inline constexpr int SIGN_MATCH_ERR_MATCHING = 2;
inline constexpr int SIGN_MATCH_ERR_NO_QUALIFICATION = 3;
inline constexpr int SIGN_MATCH_ERR_WEALTH_LOCKED = 4;
inline constexpr int SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH = 5;
inline constexpr int SIGN_MATCH_ERR_ITEM_NOT_ENOUGH = 6;
inline constexpr int SIGN_MATCH_ERR_HAS_NO_ITEM = 7;
inline constexpr int SIGN_MATCH_ERR_ENDED = 8;
inline constexpr int SIGN_MATCH_ERR_NO_INSTANCE = 9;
inline constexpr int SIGN_MATCH_ERR_CLIENT_MATCHER_FULL = 10;
inline constexpr int SIGN_MATCH_ERR_CURR_IP_MATCHERS_FULL = 11;
inline constexpr int SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH = 12;

// Match quit results.
inline constexpr int QUIT_MATCH_ERR_SUCCESS = 0;
inline constexpr int QUIT_MATCH_ERR_NOT_ALLOW = 1;
inline constexpr int QUIT_MATCH_ERR_MATCHING = 2;

// Guide page button actions.
inline constexpr int GUIDE_BTN_CLICK_EVENT_CLOSE = 0;
inline constexpr int GUIDE_BTN_CLICK_EVENT_NEXT_PAGE = 1;
inline constexpr int GUIDE_BTN_CLICK_EVENT_PREVIOUS_PAGE = 2;
inline constexpr int GUIDE_BTN_CLICK_EVENT_LOAD_SRC = 3;
inline constexpr int GUIDE_BTN_CLICK_APP_URL = 4;
inline constexpr int GUIDE_BTN_CLICK_GOTO_URL = 5;

// Client editions, as the native GetAppType answers.
inline constexpr int APP_CLIENT_NORMAL = 0;
inline constexpr int APP_CLIENT_TARNEL = 1;
inline constexpr int APP_CLIENT_LUMBRA = 2;
inline constexpr int APP_CLIENT_ZEPH = 3;

// Storage keys and fixed texts.
// The MD5 of the empty text: a password digest equal to it means "no password".
inline constexpr std::string_view EMPTY_MD5_STRING = "d41d8cd98f00b204e9800998ecf8427e";
// Key-value storage key of the cached promotion source id.
inline constexpr std::string_view USERDEAULT_APP_SPM = "appSpm";
// Key-value storage key of the guest serial.
inline constexpr std::string_view KEY_GUEST_SERIAL = "GuestSerial";

// Switch options: one bit each of the deployment's switch-option word, tested
// with the configuration's HasSwitchOption. A name ending in _HIDE hides a feature
// when set, the others turn one on; SWITCH_OPT_POPUP_HIDE is the exception: the
// daily pop-up queue is built only while it is set.
inline constexpr int64_t SWITCH_OPT_COLLECTION_LOTTERY_SHOW = 1;  // (no reader)
inline constexpr int64_t SWITCH_OPT_PLAZA_MSG_BAR = 2;  // hides the broadcast-message panel of the hall scene and the game-box hall
inline constexpr int64_t SWITCH_OPT_RECOMMEND = 4;  // hides the invite-code button of the plug-in bar
inline constexpr int64_t SWITCH_OPT_DIAMOND_HIDE = 8;  // hides diamonds (login present picture, recharge, user info)
inline constexpr int64_t SWITCH_OPT_CHANNEL_HIDE = 16;  // hides the user-agreement, privacy-clause and parental-custody buttons of the settings
inline constexpr int64_t SWITCH_OPT_FIRST_RECHARGE = 32;  // first-recharge button of the plug-in bar
inline constexpr int64_t SWITCH_OPT_WIFI_HIDE = 64;  // hides the network icon of the head panel
inline constexpr int64_t SWITCH_OPT_3RD_LOGIN_PRESENT = 128;  // shows the present picture at the outside-platform login
inline constexpr int64_t SWITCH_OPT_POPUP_HIDE = 256;  // governs whether the daily pop-up queue is built
inline constexpr int64_t SWITCH_OPT_EXCHANGE_HIDE = 512;  // hides prize exchange
inline constexpr int64_t SWITCH_OPT_ANTI_ADDITION_HIDE = 1024;  // hides the anti-addiction entry of the user info
inline constexpr int64_t SWITCH_OPT_BIND_PHONE_HIDE = 2048;  // hides phone binding
inline constexpr int64_t SWITCH_OPT_MDF_PW_UPGRADE_ACC_HIDE = 4096;  // hides password change and account upgrade
inline constexpr int64_t SWITCH_OPT_VERSION_BTN_HIDE = 8192;  // hides the version button of the settings
inline constexpr int64_t SWITCH_OPT_SWITCHACCOUNT_HIDE = 16384;  // hides account switching in the settings
inline constexpr int64_t SWITCH_OPT_RENAMW_HIDE = 32768;  // hides renaming in the user info; the item shop also consults it when listing the rename card
inline constexpr int64_t SWITCH_OPT_MOBILE_LOGIN_HIDE = 65536;  // hides phone login
inline constexpr int64_t SWITCH_OPT_SERVICE_HIDE = 131072;  // hides the customer-service button of the plug-in bar
inline constexpr int64_t SWITCH_OPT_TICKET_HIDE = 262144;  // hides prize tickets in the user info
inline constexpr int64_t SWITCH_OPT_FIRST_GUEST_LOGIN_TIP_HIDE = 524288;  // hides the tip at the first guest login
inline constexpr int64_t SWITCH_OPT_ONE_KEY_JOIN_GROUP_SHOW = 1048576;  // one-key join-group button
inline constexpr int64_t SWITCH_OPT_GUEST_GUIDE_HIDE = 2097152;  // no guest guide
inline constexpr int64_t SWITCH_OPT_MOBILE_LOGIN_LEFT = 4194304;  // phone login placed on the left of the login dialog
inline constexpr int64_t SWITCH_OPT_ACCOUNT_LOGIN_HIDE = 8388608;  // hides account login
inline constexpr int64_t SWITCH_OPT_MONTHCARD_BTN_SHOW = 16777216;  // month-card button of the plug-in bar
inline constexpr int64_t SWITCH_OPT_LOGIN_SCENCE_SERVICE_HIDE = 33554432;  // hides the customer-service button of the login scene
inline constexpr int64_t SWITCH_OPT_STORE_RATING_OPEN = 67108864;  // store-rating request after enough login days
inline constexpr int64_t SWITCH_OPT_GAME_BOX_SHARE_HIDE = 134217728;  // hides sharing of private rooms
inline constexpr int64_t SWITCH_OPT_SIGN_HIDE = 268435456;  // no daily sign-in pop-up
inline constexpr int64_t SWITCH_OPT_RELIEF_WEALTH_HIDE = 536870912;  // (no reader)
inline constexpr int64_t SWITCH_OPT_RED_PACKAGE_HIDE = 1073741824;  // hides red packets in the user info

#define GC_HALL_SWITCH_OPTIONS(X) \
    X(SWITCH_OPT_COLLECTION_LOTTERY_SHOW) \
    X(SWITCH_OPT_PLAZA_MSG_BAR) \
    X(SWITCH_OPT_RECOMMEND) \
    X(SWITCH_OPT_DIAMOND_HIDE) \
    X(SWITCH_OPT_CHANNEL_HIDE) \
    X(SWITCH_OPT_FIRST_RECHARGE) \
    X(SWITCH_OPT_WIFI_HIDE) \
    X(SWITCH_OPT_3RD_LOGIN_PRESENT) \
    X(SWITCH_OPT_POPUP_HIDE) \
    X(SWITCH_OPT_EXCHANGE_HIDE) \
    X(SWITCH_OPT_ANTI_ADDITION_HIDE) \
    X(SWITCH_OPT_BIND_PHONE_HIDE) \
    X(SWITCH_OPT_MDF_PW_UPGRADE_ACC_HIDE) \
    X(SWITCH_OPT_VERSION_BTN_HIDE) \
    X(SWITCH_OPT_SWITCHACCOUNT_HIDE) \
    X(SWITCH_OPT_RENAMW_HIDE) \
    X(SWITCH_OPT_MOBILE_LOGIN_HIDE) \
    X(SWITCH_OPT_SERVICE_HIDE) \
    X(SWITCH_OPT_TICKET_HIDE) \
    X(SWITCH_OPT_FIRST_GUEST_LOGIN_TIP_HIDE) \
    X(SWITCH_OPT_ONE_KEY_JOIN_GROUP_SHOW) \
    X(SWITCH_OPT_GUEST_GUIDE_HIDE) \
    X(SWITCH_OPT_MOBILE_LOGIN_LEFT) \
    X(SWITCH_OPT_ACCOUNT_LOGIN_HIDE) \
    X(SWITCH_OPT_MONTHCARD_BTN_SHOW) \
    X(SWITCH_OPT_LOGIN_SCENCE_SERVICE_HIDE) \
    X(SWITCH_OPT_STORE_RATING_OPEN) \
    X(SWITCH_OPT_GAME_BOX_SHARE_HIDE) \
    X(SWITCH_OPT_SIGN_HIDE) \
    X(SWITCH_OPT_RELIEF_WEALTH_HIDE) \
    X(SWITCH_OPT_RED_PACKAGE_HIDE) \

// The bank password recorded for an account just upgraded from guest. It is a
// deployment setting, not a literal: it must match what the servers give such an
// account, so it comes from the deployment's configuration and is masked in logs.
// Empty until the configuration provides it.
const std::string& DEFAULT_BANK_PASSWORD();
void setDefaultBankPassword(std::string password);

}  // namespace hall::HallConstants

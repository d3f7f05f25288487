#pragma once
// The runtime's own code values that scripts compare with by name. Where a
// caller fixes a number it is that number; the rest are this runtime's choice
// and the hall's service tables take them from here.
#include <cstdint>

namespace runtime {

// Login kinds.
enum LoginType : int {
    LOGIN_T_GUEST = 0,
    LOGIN_T_USER_NAME = 1,
    LOGIN_T_THIRD_PLATFORM = 2,
    LOGIN_T_MOBILE = 3,
    LOGIN_T_MOBILE_TOKEN = 4,
};

// Room log-in results.
enum LoginResult : int {
    LOGIN_ERR_SUCCESS = 0,
    LOGIN_ERR_PASS_WRONG,
    LOGIN_ERR_USER_NOT_EXIST,
    LOGIN_ERR_FULL,
    LOGIN_ERR_NO_RIGHT,
    LOGIN_ERR_LOCKED,
    LOGIN_ERR_LOCK_WELATH_FAILED,
    LOGIN_ERR_NOT_ALLOWED,
    LOGIN_ERR_USER_NOT_ALLOWED,
    LOGIN_ERR_IP_NOT_ALLOWED,
    LOGIN_ERR_OUT_OF_TIME_RANGE,
    LOGIN_ERR_MATCH_NOT_BEGIN,
    LOGIN_ERR_NEED_ROOMPASS,
    LOGIN_ERR_ROOMPASS_WRONG,
    LOGIN_ERR_GUEST_NOT_ALLOWED,
    LOGIN_ERR_LOCKED_IN_GAME,
    LOGIN_ERR_NOT_REAL_AUTH_NAME,
    LOGIN_ERR_CLIENT_MISMATCH,
    LOGIN_ERR_ACCESS_TOKEN_WRONG,
};

// Game tree kinds, node options, categories, messages, matches, private rooms.
enum GTIType : int { GTI_STATION = 1, GTI_CATEGORY = 2, GTI_GAME = 3, GTI_ROOM = 4 };
enum GameTreeOption : uint32_t { GT_NODE_OPT_FLAG_FAST_START = 1u << 0, GT_NODE_OPT_SHOW_GAMEBOX = 1u << 1 };
enum CategoryType : int { CATEGORY_TYPE_NORMAL = 0, CATEGORY_TYPE_MATCH = 1 };
enum MessageType : int { MSG_TYPE_SYSTEM = 1, MSG_TYPE_ITEM_USE = 2 };
enum MessageFlag : int { MSG_FLAG_SHOW_INFO = 1 << 0, MSG_FLAG_SHOW_SCROLLER = 1 << 1 };
enum UserMatchFlag : int {
    USER_MATCH_FLAG_MATCHER = 1 << 0,
    USER_MATCH_FLAG_FINISHED = 1 << 1,
    USER_MATCH_FLAG_CHALLENGE_FINISHED = 1 << 2,
};
enum BoxTableState : int { BOX_TABLE_STATE_WAITING = 0, BOX_TABLE_STATE_PLAYING = 1 };
// A room user's match instance index when it is in no instance.
constexpr int64_t NO_MATCH_INSTANCE = 65535;

// Score kinds of a room.
enum class ScoreType : int { WEALTH = 0, NORMAL = 1, PRACTICE = 2, HAPPYBEAN = 3, MATCH = 4 };

// Mall and item purchase results.
enum MallBuyResult : int {
    MALL_BUY_ERR_SUCCESS = 0,
    MALL_BUY_ERR_FAILURE,
    MALL_BUY_ERR_GOLD_NOT_ENOUGH,
    MALL_BUY_ERR_WEALTH_LOCKED,
    MALL_BUY_ERR_WEALTH_NOT_ENOUGH,
    MALL_BUY_ERR_REACH_LIMIT_TIMES,
    MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT,
    MALL_BUY_ERR_ARISTOCRAT_PRIV_FROZEN,
    MALL_BUY_ERR_MALL_ITEM_ACCEPT_LIMIT,
    MALL_BUY_ERR_MALL_ITEM_GIVE_LIMIT,
};
enum BuyItemResult : int {
    BUY_ITEM_ERR_SUCCESS = 0,
    BUY_ITEM_ERR_CANT_FIND,
    BUY_ITEM_ERR_DENYED,
    BUY_ITEM_ERR_NOT_ENOUGH_MONEY,
    BUY_ITEM_ERR_WEALTH_LOCKED,
};

enum QuestStatus : int { QUEST_STATUS_NONE = 0, QUEST_STATUS_ACCEPT = 1 };

// Profile attributes sent with a profile change.
enum UserAttr : int { USER_ATTR_GENDER = 1, USER_ATTR_SIGNATURE = 2 };

// The plaza protocol version from which the server answers the opened-rooms query.
constexpr int64_t PROTO_ORVALIS_VER_20 = 270;

enum AddFriendResult : int {
    ADD_FRIEND_ERR_SUCCESS = 0,
    ADD_FRIEND_ERR_FULL,
    ADD_FRIEND_ERR_CONTACT_FULL,
    ADD_FRIEND_ERR_REQ_FULL,
    ADD_FRIEND_ERR_VERIFING,
};

// User types and record fields, with the numbers the hall's tables give them.
enum UserType : int { UT_GUEST = -100, UT_ROBOT = -50, UT_NORMAL = 0, UT_MEMBER = 1, UT_MASTER = 256 };
enum UserField : int {
    USER_FIELD_NICKNAME = 3,
    USER_FIELD_GENDER = 4,
    USER_FIELD_FACE_ID = 5,
    USER_FIELD_CUSTOMFACE = 12,
    USER_FIELD_WEALTH = 13,
    USER_FIELD_SIGNATURE = 14,
    USER_FIELD_AWARD_TICKET = 20,
    USER_FIELD_IF_BIND_MOBILE = 32,
    USER_FIELD_GOLD = 35,
    USER_FIELD_DIAMOND = 37,
};
enum BankVerifyType : int { BANK_VERIFY_TYPE_PWD = 0, BANK_VERIFY_TYPE_SMS = 1 };

}  // namespace runtime

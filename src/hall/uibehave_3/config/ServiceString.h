/*
 * Gives the hall compile-time integer names for the codes it exchanges with the native runtime and
 * the servers. Some groups spell their numbers out here, while others copy a constant of the
 * runtime namespace, so a renumbering there arrives with the next build. A number means something
 * only within its own group: 1 is SMS verification, a refused friend request, male, juvenile or
 * member, depending on the group it is read against. The header holds no state, and inline
 * constexpr lets several source files include it without clashing definitions.
 */
#pragma once
// Codes shared with the native runtime and the servers, in their sub-tables.
#include <cstdint>

#include "runtime/RuntimeDefines.h"

namespace hall::ServiceString {

namespace UserDefine {
// Bank verification kinds.
inline constexpr int BANK_VERIFY_TYPE_PWD = 0;
// Password verification is the zero value, so a kind that was merely zero-initialised reads as
// password, not as unset.
inline constexpr int BANK_VERIFY_TYPE_SMS = 1;
// Answers to a friend request.
inline constexpr int CONTACT_VERIFY_R_AGREED = 0;
// Agreement is 0, so an answer has to be compared with these names: used as a plain condition,
// agreement is false while refusing (1) and ignoring (2) are both true.
inline constexpr int CONTACT_VERIFY_R_REFUSED = 1;
inline constexpr int CONTACT_VERIFY_R_IGNORE = 2;
// Deposit results.
inline constexpr int DEPOSIT_WEALTH_ERR_SUCCESS = 0;
// The general failure is negative and the specific reasons are positive, so a test for values
// below 0 misses 9 and 11; comparing with success (0) catches them all.
inline constexpr int DEPOSIT_WEALTH_ERR_FAILED = -1;
// Too little wealth is 9 only for a deposit. A withdrawal reports it as 8 and uses 9 for a wrong
// verification code.
inline constexpr int DEPOSIT_WEALTH_ERR_NOTENOUGH = 9;
// Locked wealth here, but a wrong access token in the withdrawal group, so the two operations
// cannot share one result switch.
inline constexpr int DEPOSIT_WEALTH_ERR_LOCKED = 11;
// Genders.
inline constexpr int GENDER_UNKNOWN = 0;
// Since 0 stands for unknown, a two-way test such as "not male" also takes in users whose gender
// is not known.
inline constexpr int GENDER_MALE = 1;
inline constexpr int GENDER_FEMALE = 2;
// Guardian kinds.
inline constexpr int GUARDIAN_TYPE_NOT_AUTHORIZED = 0;
// A test for "not juvenile" accepts 0, not authorized, as well as 2, adult.
inline constexpr int GUARDIAN_TYPE_JUVENILE = 1;
inline constexpr int GUARDIAN_TYPE_ADULT = 2;
// Bank log-in results.
inline constexpr int LOGIN_BANK_ERR_SUCCESS = 0;
inline constexpr int LOGIN_BANK_ERR_FAILED = -1;
// An uninitialised bank password is 2 at log-in, but 15 for a bank password change or a
// withdrawal.
inline constexpr int LOGIN_BANK_ERR_BANKPASS_UNINIT = 2;
// The number for a wrong password depends on the operation: 3 here, 7 for a withdrawal or a bank
// password change, and 4 for a change of the account password.
inline constexpr int LOGIN_BANK_ERR_PASSWORD_WRONG = 3;
// Verification code errors are 4 and 5 here, against 9 and 10 in the withdrawal group.
inline constexpr int LOGIN_BANK_ERR_VERIFY_CODE_WRONG = 4;
inline constexpr int LOGIN_BANK_ERR_VERIFY_CODE_EXPIRED = 5;
// Bank password change results.
inline constexpr int MODIFY_BANK_PWD_ERR_SUCCESS = 0;
inline constexpr int MODIFY_BANK_PWD_ERR_FAILED = -1;
inline constexpr int MODIFY_BANK_PWD_ERR_INCORRECT = 7;
inline constexpr int MODIFY_BANK_PWD_ERR_UNINIT = 15;
// Nickname change results.
inline constexpr int MODIFY_NICKNAME_ERR_SUCCESS = 0;
inline constexpr int MODIFY_NICKNAME_ERR_FAILED = -1;
inline constexpr int MODIFY_NICKNAME_ERR_NO_ITEM = 1;
// The positive codes each name a cause, while -1 gives none, so only 1 to 4 can lead to a specific
// message.
inline constexpr int MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR = 2;
inline constexpr int MODIFY_NICKNAME_ERR_TOO_LONG = 3;
inline constexpr int MODIFY_NICKNAME_ERR_EXIST = 4;
// Password change results.
inline constexpr int MODIFY_PWD_ERR_SUCCESS = 0;
inline constexpr int MODIFY_PWD_ERR_FAILED = -1;
// The same 4 means an existing nickname in the group above.
inline constexpr int MODIFY_PWD_ERR_INCORRECT = 4;
// User search kinds.
inline constexpr int SEARCH_TEXT_TYPE_NONE = 0;
inline constexpr int SEARCH_TEXT_TYPE_USER_ID = 1;
inline constexpr int SEARCH_TEXT_TYPE_NICKNAME = 2;
inline constexpr int SEARCH_TEXT_TYPE_MOBILE = 3;
// User types.
inline constexpr int UT_GUEST = -100;
// Guests and robots have negative types, so the type must stay signed: as an unsigned 32-bit
// value, -100 would become 4294967196 and pass a test for "normal or above".
inline constexpr int UT_ROBOT = -50;
inline constexpr int UT_NORMAL = 0;
inline constexpr int UT_MEMBER = 1;
inline constexpr int UT_MEDIUM_MEMBER = 2;
inline constexpr int UT_HIGH_MEMBER = 3;
// The values 4 and 5 lie below this maximum without a name here. A range test from UT_MEMBER to
// UT_MEMBER_MAX accepts them, while comparing with the three named member kinds does not.
inline constexpr int UT_MEMBER_MAX = 6;
// Far above the member range, so a test for "at least UT_MEMBER" also admits 256; the upper bound
// of 6 keeps it out.
inline constexpr int UT_MASTER = 256;
// Withdrawal results.
inline constexpr int WITHDRAW_WEALTH_ERR_SUCCESS = 0;
inline constexpr int WITHDRAW_WEALTH_ERR_FAILED = -1;
inline constexpr int WITHDRAW_WEALTH_ERR_PASSWORD_WRONG = 7;
inline constexpr int WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH = 8;
inline constexpr int WITHDRAW_WEALTH_ERR_VERIFY_CODE_WRONG = 9;
inline constexpr int WITHDRAW_WEALTH_ERR_VERIFY_CODE_EXPIRED = 10;
// Access token errors have names only for withdrawals; the bank log-in group has no counterpart.
inline constexpr int WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_WRONG = 11;
inline constexpr int WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_EXPIRED = 12;
inline constexpr int WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT = 15;
// Friend-request results.
inline constexpr int ADD_FRIEND_ERR_FULL = runtime::ADD_FRIEND_ERR_FULL;
// Unlike the literals above, these four follow the runtime. A constexpr initialiser must be known
// at compile time, so a name removed there stops the build instead of leaving an old number
// behind.
inline constexpr int ADD_FRIEND_ERR_CONTACT_FULL = runtime::ADD_FRIEND_ERR_CONTACT_FULL;
inline constexpr int ADD_FRIEND_ERR_REQ_FULL = runtime::ADD_FRIEND_ERR_REQ_FULL;
inline constexpr int ADD_FRIEND_ERR_VERIFING = runtime::ADD_FRIEND_ERR_VERIFING;
}  // namespace UserDefine

// Field ids of the runtime's update notices: which fields the last update touched.
namespace UpdateDefine {
// Game-room fields.
inline constexpr int GAMEROOM_FIELD_POPULATION = 0;
// Ids start again at 0 for rooms, private rooms and users, so an id must be read with the kind of
// object it belongs to: 1 is a room's status, a private room's game id or a user's name.
inline constexpr int GAMEROOM_FIELD_STATUS = 1;
inline constexpr int GAMEROOM_FIELD_VALID_TIME = 2;
inline constexpr int GAMEROOM_FIELD_INVALID_TIME = 3;
inline constexpr int GAMEROOM_FIELD_MATCHER_COUNT = 4;
inline constexpr int GAMEROOM_FIELD_MATCH_MODE = 5;
inline constexpr int GAMEROOM_FIELD_MATCH_FEE_TYPE = 6;
inline constexpr int GAMEROOM_FIELD_MATCH_FEE_VALUE = 7;
inline constexpr int GAMEROOM_FIELD_MATCH_FEE_COUNT = 8;
inline constexpr int GAMEROOM_FIELD_MATCH_SIGN_MODE = 9;
inline constexpr int GAMEROOM_FIELD_MATCH_SIGN_VALUE = 10;
// The robot, real, PC and mobile populations have ids apart from GAMEROOM_FIELD_POPULATION, so a
// check for id 0 alone does not match them.
inline constexpr int GAMEROOM_FIELD_ROBOT_POPULATION = 11;
inline constexpr int GAMEROOM_FIELD_REAL_POPULATION = 12;
inline constexpr int GAMEROOM_FIELD_PC_POPULATION = 13;
inline constexpr int GAMEROOM_FIELD_MOBILE_POPULATION = 14;
inline constexpr int GAMEROOM_FIELD_ENTER_ROOM_METHOD = 15;
inline constexpr int GAMEROOM_FIELD_MATCH_DETAIL = 16;
inline constexpr int GAMEROOM_FIELD_MATCH_REWARD_DETAIL = 17;
inline constexpr int GAMEROOM_FIELD_MATCH_NAME = 18;
inline constexpr int GAMEROOM_FIELD_MATCH_OBJECT_TYPE = 19;
// The highest room id in this table, which has no end marker: a loop over it must include 20.
inline constexpr int GAMEROOM_FIELD_ROOM_OPTION = 20;
// Private-room fields.
inline constexpr int USER_BOX_FIELD_CREATE_TIME = 0;
inline constexpr int USER_BOX_FIELD_GAME_ID = 1;
inline constexpr int USER_BOX_FIELD_ROOM_ID = 2;
inline constexpr int USER_BOX_FIELD_SETUP_ROUND = 3;
inline constexpr int USER_BOX_FIELD_PLAYER_COUNT = 4;
inline constexpr int USER_BOX_FIELD_TABLE_FLAG = 5;
// One past the last private-room field (5) and not a field itself: a loop from 0 while below 6
// visits the six ids.
inline constexpr int USER_BOX_END = 6;
// User fields.
inline constexpr int USER_FIELD_ID = 0;
inline constexpr int USER_FIELD_NAME = 1;
inline constexpr int USER_FIELD_TYPE = 2;
inline constexpr int USER_FIELD_NICKNAME = 3;
inline constexpr int USER_FIELD_GENDER = 4;
inline constexpr int USER_FIELD_FACE_ID = 5;
inline constexpr int USER_FIELD_BIRTHDAY = 6;
inline constexpr int USER_FIELD_TELEPHONE = 7;
inline constexpr int USER_FIELD_EMAIL = 8;
inline constexpr int USER_FIELD_ADDRESS = 9;
inline constexpr int USER_FIELD_IDENTITY_NUM = 10;
inline constexpr int USER_FIELD_TENCENTQQ = 11;
inline constexpr int USER_FIELD_CUSTOMFACE = 12;
inline constexpr int USER_FIELD_WEALTH = 13;
inline constexpr int USER_FIELD_SIGNATURE = 14;
inline constexpr int USER_FIELD_XP = 15;
inline constexpr int USER_FIELD_HAPPYBEAN = 16;
inline constexpr int USER_FIELD_AREA_ID = 17;
inline constexpr int USER_FIELD_LEVEL = 18;
inline constexpr int USER_FIELD_CHARM = 19;
inline constexpr int USER_FIELD_AWARD_TICKET = 20;
inline constexpr int USER_FIELD_RIGHT = 21;
inline constexpr int USER_FIELD_GROUPNAME = 22;
inline constexpr int USER_FIELD_GROUPID = 23;
inline constexpr int USER_FIELD_NUMBER = 24;
inline constexpr int USER_FIELD_WEALTHDAYDIFF = 25;
inline constexpr int USER_FIELD_STATUS = 26;
inline constexpr int USER_FIELD_AGE = 27;
inline constexpr int USER_FIELD_CONTACT_VERIFY_TYPE = 28;
inline constexpr int USER_FIELD_VIP_EXIPRE_TIME = 29;
inline constexpr int USER_FIELD_BANK_PWD_INITED = 30;
inline constexpr int USER_FIELD_BANK_VERIFY_TYPE = 31;
inline constexpr int USER_FIELD_IF_BIND_MOBILE = 32;
inline constexpr int USER_FIELD_VIP_GRADE = 33;
inline constexpr int USER_FIELD_VIP_XP = 34;
inline constexpr int USER_FIELD_GOLD = 35;
inline constexpr int USER_FIELD_IF_REALNAME_AUTH = 36;
inline constexpr int USER_FIELD_DIAMOND = 37;
// One past USER_FIELD_DIAMOND (37), so the fields are 0 to 37 and their count is 38. A field added
// after the last one has to move this marker too.
inline constexpr int USER_END = 38;
// Per-game user fields.
inline constexpr int USER_GAME_FIELD_MATCH_INST_INDEX = 34;
// Per-game ids are a numbering of their own: 34 is the match instance index here but
// USER_FIELD_VIP_XP among the user fields. USER_END is no bound for them, as 62 and 63 lie beyond
// it.
inline constexpr int USER_GAME_FIELD_GAME_EXT_DATA_LOAD = 62;
inline constexpr int USER_GAME_FIELD_GAME_EXT_DATA_UPDATE = 63;
}  // namespace UpdateDefine

// The groups below are the runtime's own codes; the table names them as the hall does.

// Login kinds set on the plaza controller.
namespace GlobalDef {
// These are plain ints, so the compiler accepts a login kind where a login result is expected; the
// namespace is the only hint at the group.
inline constexpr int LOGIN_T_USER_NAME = runtime::LOGIN_T_USER_NAME;
inline constexpr int LOGIN_T_GUEST = runtime::LOGIN_T_GUEST;
inline constexpr int LOGIN_T_THIRD_PLATFORM = runtime::LOGIN_T_THIRD_PLATFORM;
inline constexpr int LOGIN_T_MOBILE = runtime::LOGIN_T_MOBILE;
inline constexpr int LOGIN_T_MOBILE_TOKEN = runtime::LOGIN_T_MOBILE_TOKEN;
}  // namespace GlobalDef

// Room log-in results.
namespace LoginResult {
// Bank log-in results are a separate group, LOGIN_BANK_ERR in UserDefine, with numbers written out
// in place.
inline constexpr int LOGIN_ERR_SUCCESS = runtime::LOGIN_ERR_SUCCESS;
inline constexpr int LOGIN_ERR_PASS_WRONG = runtime::LOGIN_ERR_PASS_WRONG;
inline constexpr int LOGIN_ERR_USER_NOT_EXIST = runtime::LOGIN_ERR_USER_NOT_EXIST;
inline constexpr int LOGIN_ERR_FULL = runtime::LOGIN_ERR_FULL;
inline constexpr int LOGIN_ERR_NO_RIGHT = runtime::LOGIN_ERR_NO_RIGHT;
inline constexpr int LOGIN_ERR_LOCKED = runtime::LOGIN_ERR_LOCKED;
inline constexpr int LOGIN_ERR_LOCK_WELATH_FAILED = runtime::LOGIN_ERR_LOCK_WELATH_FAILED;
inline constexpr int LOGIN_ERR_NOT_ALLOWED = runtime::LOGIN_ERR_NOT_ALLOWED;
inline constexpr int LOGIN_ERR_USER_NOT_ALLOWED = runtime::LOGIN_ERR_USER_NOT_ALLOWED;
inline constexpr int LOGIN_ERR_IP_NOT_ALLOWED = runtime::LOGIN_ERR_IP_NOT_ALLOWED;
inline constexpr int LOGIN_ERR_OUT_OF_TIME_RANGE = runtime::LOGIN_ERR_OUT_OF_TIME_RANGE;
inline constexpr int LOGIN_ERR_MATCH_NOT_BEGIN = runtime::LOGIN_ERR_MATCH_NOT_BEGIN;
inline constexpr int LOGIN_ERR_NEED_ROOMPASS = runtime::LOGIN_ERR_NEED_ROOMPASS;
inline constexpr int LOGIN_ERR_ROOMPASS_WRONG = runtime::LOGIN_ERR_ROOMPASS_WRONG;
inline constexpr int LOGIN_ERR_GUEST_NOT_ALLOWED = runtime::LOGIN_ERR_GUEST_NOT_ALLOWED;
inline constexpr int LOGIN_ERR_LOCKED_IN_GAME = runtime::LOGIN_ERR_LOCKED_IN_GAME;
inline constexpr int LOGIN_ERR_NOT_REAL_AUTH_NAME = runtime::LOGIN_ERR_NOT_REAL_AUTH_NAME;
inline constexpr int LOGIN_ERR_CLIENT_MISMATCH = runtime::LOGIN_ERR_CLIENT_MISMATCH;
inline constexpr int LOGIN_ERR_ACCESS_TOKEN_WRONG = runtime::LOGIN_ERR_ACCESS_TOKEN_WRONG;
}  // namespace LoginResult

// Game tree, messages, matches and private rooms.
namespace GameDefine {
inline constexpr int GTI_STATION = runtime::GTI_STATION;
inline constexpr int GTI_CATEGORY = runtime::GTI_CATEGORY;
inline constexpr int GTI_GAME = runtime::GTI_GAME;
inline constexpr int GTI_ROOM = runtime::GTI_ROOM;
inline constexpr int CATEGORY_TYPE_MATCH = runtime::CATEGORY_TYPE_MATCH;
inline constexpr int GT_NODE_OPT_FLAG_FAST_START = runtime::GT_NODE_OPT_FLAG_FAST_START;
inline constexpr int GT_NODE_OPT_SHOW_GAMEBOX = runtime::GT_NODE_OPT_SHOW_GAMEBOX;
inline constexpr int MSG_TYPE_SYSTEM = runtime::MSG_TYPE_SYSTEM;
inline constexpr int MSG_TYPE_ITEM_USE = runtime::MSG_TYPE_ITEM_USE;
inline constexpr int MSG_FLAG_SHOW_INFO = runtime::MSG_FLAG_SHOW_INFO;
inline constexpr int MSG_FLAG_SHOW_SCROLLER = runtime::MSG_FLAG_SHOW_SCROLLER;
inline constexpr int USER_MATCH_FLAG_MATCHER = runtime::USER_MATCH_FLAG_MATCHER;
inline constexpr int USER_MATCH_FLAG_FINISHED = runtime::USER_MATCH_FLAG_FINISHED;
inline constexpr int USER_MATCH_FLAG_CHALLENGE_FINISHED = runtime::USER_MATCH_FLAG_CHALLENGE_FINISHED;
inline constexpr int BOX_TABLE_STATE_WAITING = runtime::BOX_TABLE_STATE_WAITING;
}  // namespace GameDefine

// Mall purchase results.
namespace MallBuyResult {
inline constexpr int MALL_BUY_ERR_SUCCESS = runtime::MALL_BUY_ERR_SUCCESS;
inline constexpr int MALL_BUY_ERR_FAILURE = runtime::MALL_BUY_ERR_FAILURE;
inline constexpr int MALL_BUY_ERR_GOLD_NOT_ENOUGH = runtime::MALL_BUY_ERR_GOLD_NOT_ENOUGH;
// Locked wealth is named for item purchases too, but from another runtime constant, so a result
// should be compared only with the group of its own operation.
inline constexpr int MALL_BUY_ERR_WEALTH_LOCKED = runtime::MALL_BUY_ERR_WEALTH_LOCKED;
inline constexpr int MALL_BUY_ERR_WEALTH_NOT_ENOUGH = runtime::MALL_BUY_ERR_WEALTH_NOT_ENOUGH;
inline constexpr int MALL_BUY_ERR_REACH_LIMIT_TIMES = runtime::MALL_BUY_ERR_REACH_LIMIT_TIMES;
}  // namespace MallBuyResult

// Item purchase results.
namespace BuyItemResult {
inline constexpr int BUY_ITEM_ERR_SUCCESS = runtime::BUY_ITEM_ERR_SUCCESS;
inline constexpr int BUY_ITEM_ERR_CANT_FIND = runtime::BUY_ITEM_ERR_CANT_FIND;
inline constexpr int BUY_ITEM_ERR_DENYED = runtime::BUY_ITEM_ERR_DENYED;
inline constexpr int BUY_ITEM_ERR_NOT_ENOUGH_MONEY = runtime::BUY_ITEM_ERR_NOT_ENOUGH_MONEY;
inline constexpr int BUY_ITEM_ERR_WEALTH_LOCKED = runtime::BUY_ITEM_ERR_WEALTH_LOCKED;
}  // namespace BuyItemResult

// Quest states.
namespace QuestDefine {
inline constexpr int QUEST_STATUS_ACCEPT = runtime::QUEST_STATUS_ACCEPT;
}  // namespace QuestDefine

// Profile attributes sent with a profile change.
namespace UserAttr {
inline constexpr int USER_ATTR_SIGNATURE = runtime::USER_ATTR_SIGNATURE;
inline constexpr int USER_ATTR_GENDER = runtime::USER_ATTR_GENDER;
}  // namespace UserAttr

// The plaza protocol version from which the server answers the query of opened rooms.
namespace ProtoOrvalisVer {
// Held in 64 bits, unlike the int codes above, so a version compared with it as int64_t is not
// narrowed.
inline constexpr int64_t PROTO_ORVALIS_VER_20 = runtime::PROTO_ORVALIS_VER_20;
}  // namespace ProtoOrvalisVer
}  // namespace hall::ServiceString

#pragma once
// The fishing app's table of server-side definitions: groups of named whole
// numbers that mirror the lobby server and the native runtime. It has the
// hall's form, and every name the hall's table also defines has the hall's
// value, so each shared group is the hall's group itself, with the fishing
// app's further names beside it.
#include "hall/uibehave_3/config/ServiceString.h"
#include "runtime/RuntimeDefines.h"

namespace marlinor::NeritServiceString {

namespace UserDefine {
using namespace hall::ServiceString::UserDefine;
}  // namespace UserDefine

namespace UpdateDefine {
using namespace hall::ServiceString::UpdateDefine;
}  // namespace UpdateDefine

namespace GameDefine {
using namespace hall::ServiceString::GameDefine;
}  // namespace GameDefine

namespace GlobalDef {
using namespace hall::ServiceString::GlobalDef;
}  // namespace GlobalDef

namespace ProtoOrvalisVer {
using namespace hall::ServiceString::ProtoOrvalisVer;
}  // namespace ProtoOrvalisVer

namespace QuestDefine {
using namespace hall::ServiceString::QuestDefine;
}  // namespace QuestDefine

namespace UserAttr {
using namespace hall::ServiceString::UserAttr;
}  // namespace UserAttr

namespace BuyItemResult {
using namespace hall::ServiceString::BuyItemResult;
}  // namespace BuyItemResult

// Mall purchase results: the hall's names and the runtime's aristocrat and
// give/accept limits.
namespace MallBuyResult {
using namespace hall::ServiceString::MallBuyResult;
inline constexpr int MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT = runtime::MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT;
inline constexpr int MALL_BUY_ERR_ARISTOCRAT_PRIV_FROZEN = runtime::MALL_BUY_ERR_ARISTOCRAT_PRIV_FROZEN;
inline constexpr int MALL_BUY_ERR_MALL_ITEM_ACCEPT_LIMIT = runtime::MALL_BUY_ERR_MALL_ITEM_ACCEPT_LIMIT;
inline constexpr int MALL_BUY_ERR_MALL_ITEM_GIVE_LIMIT = runtime::MALL_BUY_ERR_MALL_ITEM_GIVE_LIMIT;
}  // namespace MallBuyResult

// Quest categories, compared with a quest's category id read as a number.
// The runtime's quest records carry these numbers (docs/marlinor-foundation.md).
namespace QuestCategoryDefine {
inline constexpr int QUEST_CATEGORY_COMMON = 0;
inline constexpr int QUEST_CATEGORY_RED = 1;
inline constexpr int QUEST_CATEGORY_FRIEND = 2;
inline constexpr int QUEST_CATEGORY_DISPKG = 3;
}  // namespace QuestCategoryDefine

// Results of giving an item to another user.
namespace PresentItemResult {
inline constexpr int SUCCESS = 0;
inline constexpr int FAILED = 1;
inline constexpr int NOT_ENOUGH = 2;
inline constexpr int NO_RIGHT = 3;
inline constexpr int REACH_LIMIT = 4;
inline constexpr int DENIED = 5;
}  // namespace PresentItemResult

}  // namespace marlinor::NeritServiceString

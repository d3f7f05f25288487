#pragma once
// The fishing app's texts: those shown for the result codes of mall
// purchases, item purchases, payments and presents (a code without a row has
// no text; the caller chooses the fallback), and the battle screen's tips and
// questions.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace marlinor::MsgConfig {

const std::map<int, std::string>& BuyMallResultMsg();
const std::map<int, std::string>& BuyItemResultMsg();
const std::map<int, std::string>& PayResultMsg();
const std::map<int, std::string>& PresentResultMsg();

// The row's text, or nothing.
std::optional<std::string> text(const std::map<int, std::string>& table, int code);

// The battle screen's tips, questions and names.
namespace Battle {
inline constexpr const char* BonusUnlockTip = "攻击力不小于10，才可使用命中率系统";
inline constexpr const char* NotOpenTip = "尚未开放，敬请期待";
inline constexpr const char* BombCastingTip = "法器正在施法中";
inline constexpr const char* BulletLimitTip = "子弹数量达到上限，请稍后开火";
inline constexpr const char* ExitQuestion = "确认退出游戏？";
inline constexpr const char* RechargeQuestion = "金蛋不足，是否充点钱继续爽？";
inline constexpr const char* ForceStandUpTip = "因长时间没有操作，您已离开游戏。";
inline constexpr const char* RuneRefusedTip = "场景即将切换，请等一会吧";
inline constexpr const char* TooManyGoldFishTip = "场上的金边怪物数量过多，一会再使用吧";
inline constexpr const char* HitrateUnlockName = "解锁命中率";
inline constexpr const char* NewVersionTip = "发现新版本，请关闭应用后重新启动。点击确定后重启app。";
// The score lottery's levels, from the first.
inline constexpr std::array<const char*, 6> ScoreLotteryLevelNames = {"普通", "青铜", "白银", "黄金", "白金", "钻石"};
// The tip after an amount was taken from the bank.
std::string BankWithdrawnTip(int64_t amount);
}  // namespace Battle

}  // namespace marlinor::MsgConfig

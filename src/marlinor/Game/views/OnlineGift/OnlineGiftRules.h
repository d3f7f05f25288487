#pragma once
// The online gift's rules shared by its button and its dialog: the gift
// status table (gift index -> 0 not yet, 1 ready, 2 received, as the server
// sent it; both pieces hold the same table), the countdown text, who may
// receive, and the count of completed common quests.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Json.h"

namespace runtime {
class Quest;
}

namespace marlinor {

struct OnlineGiftRules {
    enum Status { NoReward = 0, ToReceive = 1, Received = 2 };
    using Table = std::map<int64_t, int64_t>;
    static constexpr int kGifts = 6;
    static constexpr int64_t kAmounts[kGifts] = {150, 600, 900, 1350, 2500, 5000};
    static constexpr int64_t kWindowsRefusedPlatform = 1006;
    static constexpr const char* kRefusedRelease = "只有微信登录的用户可领取在线奖励，请使用微信登录。";
    static constexpr const char* kRefusedOther = "只有微信登录或应用市场账号登录的用户可领取在线奖励。";
    static constexpr const char* kFrozenAsk =
        "因您的贵族在冻结状态，此次领取不能获得贵族加成，您可通过充值任意金额解冻。";
    static constexpr const char* kAvailableText = "00/00";

    // The server's info message as a table; entries that are no whole numbers are left out.
    static std::shared_ptr<Table> tableOf(const core::Json& json);
    static bool allReceived(const Table& table);
    static int available(const Table& table);
    // "MM/SS" of the whole seconds (299 -> "04/59").
    static std::string countdownText(double seconds);
    static bool mayReceive(bool thirdPlatformLogin, bool windowsDesktop, int64_t platformId);
    static const char* refusalText(const std::string& appChannel);
    // Counted at the button's creation: common quests in range, completed, not rewarded.
    static int completedQuests();
    // Whether a progress event's quest counts, and by how much (-1 rewarded, +1 not).
    static std::optional<int> questChange(const runtime::Quest* quest);
    // "(+N)" of a gift's VIP bonus.
    static std::string bonusText(int64_t vipLevel, int64_t amount);
};

// The countdown both pieces run: a countdown message sets it to its value
// plus one, so that the first text is the given value; the text changes
// only when the whole seconds do.
class OnlineGiftCountdown {
public:
    void set(double seconds) { _left = seconds + 1; }
    // The new text, when it changed.
    std::optional<std::string> tick(double dt, bool giftAvailable);
    double left() const { return _left; }

private:
    double _left = 0;
};

}  // namespace marlinor

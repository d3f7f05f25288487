#pragma once
// The members of the lobby's function-button family. Each opens one lobby
// dialog, found by its class name in the lobby's layer registry
// (`openLobbyLayer`); a dialog nobody registered yet logs "not built yet" and
// nothing opens. Red dots and numbers follow the rules written at each class.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "marlinor/Hall/Btns/BtnBase.h"
#include "runtime/Quest.h"

namespace engine::layout {
class ActionTimeline;
}

namespace marlinor {

// Every member under its class name, for `BtnBase::make`.
void registerLobbyButtons(BtnBase::Kinds& kinds);

// Buttons that open their dialog and keep no dot of their own.
class BtnBag : public BtnBase {
public:
    BtnBag() : BtnBase("BtnBag", "btnBag.csb") {}

protected:
    void onBtnClick() override;
};

// The bank login, after the waiting layer: the login shows itself.
class BtnBank : public BtnBase {
public:
    BtnBank() : BtnBase("BtnBank", "btnBank.csb") {}

protected:
    void onBtnClick() override;
};

class BtnRank : public BtnBase {
public:
    BtnRank() : BtnBase("BtnRank", "btnRank.csb") {}

protected:
    void onBtnClick() override;
};

class BtnSetting : public BtnBase {
public:
    BtnSetting() : BtnBase("BtnSetting", "btnSetting.csb") {}

protected:
    void onBtnClick() override;
};

class BtnShop : public BtnBase {
public:
    static constexpr int64_t kWealthPage = 2;
    BtnShop() : BtnBase("BtnShop", "btnShop.csb") {}

protected:
    void onBtnClick() override;
};

class BtnVip : public BtnBase {
public:
    BtnVip() : BtnBase("BtnVip", "btnVip.csb") {}

protected:
    void onBtnClick() override;
};

// Its dot is the layout's until someone calls showTip or hideTip.
class BtnMonthCard : public BtnBase {
public:
    BtnMonthCard() : BtnBase("BtnMonthCard", "btnMonthCard.csb") {}
    void showTip(int64_t n);
    void hideTip() { setTipVisible(false); }

protected:
    void initUI() override;
    void onBtnClick() override;
};

// The dot goes when the sign-in calendar hands out its award.
class BtnSignIn : public BtnBase {
public:
    BtnSignIn() : BtnBase("BtnSignIn", "btnSignIn.csb") {}

protected:
    void initUI() override;
    void onBtnClick() override;
};

// The wheel lottery with its draws left: from the login info's lottery list,
// or from "ShowLotteryTip".
class BtnLottery : public BtnBase {
public:
    BtnLottery() : BtnBase("BtnLottery", "btnLottery.csb") {}
    void setTipCount(int64_t n) { setTipNumber(n); }
    void onEnter() override;

protected:
    void initUI() override;
    void onBtnClick() override;
};

// Moves while a relief can be claimed (status 0), else stands on its first frame.
class BtnRelief : public BtnBase {
public:
    BtnRelief() : BtnBase("BtnRelief", "btnRelief.csb") {}
    void onEnter() override;
    void onExit() override;
    void setStatus(int64_t status);

protected:
    void initUI() override;
    void onBtnClick() override;

private:
    engine::layout::ActionTimeline* _ani = nullptr;
};

// The time left until the mystery shop renews, hh:mm:ss, counted from a list
// that holds offers (one without them starts nothing). When the time is up
// it asks for the new list, then again after 5, 10, 20 ... seconds (at most
// a minute apart) until a list with a later renewal comes.
class BtnMysteryShop : public BtnBase {
public:
    static constexpr int64_t kActivityPage = 41001;
    static constexpr double kFirstRetry = 5;
    static constexpr double kLongestRetry = 60;
    BtnMysteryShop() : BtnBase("BtnMysteryShop", "btnMysteryShop.csb") {}
    void onEnter() override;
    void onExit() override;
    // "%02d:%02d:%02d" of what is left of a day.
    static std::string timeLeftText(int64_t seconds);

protected:
    void initUI() override;
    void onBtnClick() override;

private:
    void onItemList();
    void tick();
    void askAgain();
    int64_t expireTime() const;

    engine::Node* _numTime = nullptr;
    double _retryAfter = 0;  // seconds until the next request once the time is up; 0 = ask now
    double _nextRetry = kFirstRetry;
};

// Dot by the activities' answers: one complete set of answers decides it.
class BtnActivity : public BtnBase {
public:
    BtnActivity() : BtnBase("BtnActivity", "btnActivity.csb") {}
    void onEnter() override;
    void onExit() override;
    void updateRedTip(int64_t n) { setTipVisible(n > 0); }

protected:
    void onBtnClick() override;

private:
    void onAnswer(int64_t count);

    int64_t _count = 0;
    int _answers = 0;
    int _requests = 0;
};

// Dot with the unread mail count.
class BtnMsg : public BtnBase {
public:
    BtnMsg() : BtnBase("BtnMsg", "btnMsg.csb") {}
    void onEnter() override;
    void showTip(int64_t n);
    void hideTip() { setTipVisible(false); }

protected:
    void initUI() override;
    void onBtnClick() override;

private:
    void showMailCount();
};

// Dot for a new day, a finished contact quest, friend requests, unread
// friend mail; never while the friends layer (tag 1 of the scene) is open.
class BtnFriend : public BtnBase {
public:
    static constexpr int kLayerTag = 1;
    static constexpr int64_t kFriendMailType = 3;
    static constexpr int kQuestDone = 2;
    BtnFriend() : BtnBase("BtnFriend", "btnFriend.csb") {}
    void onEnter() override;
    void onExit() override;
    // "loginTime" followed by the user id.
    static std::string dateKey();

protected:
    void onBtnClick() override;

private:
    bool isFriendLayerOpen() const;
    void showDotUnlessOpen();
    bool hasFinishedContactQuest() const;
};

// The count of the user's quests of one category whose reward waits.
class BtnQuestCount : public BtnBase {
public:
    BtnQuestCount(std::string kind, std::string layout, int category)
        : BtnBase(std::move(kind), std::move(layout)), _category(category) {}
    void setQuests();
    void setTipCount(int64_t n) { setTipNumber(n); }
    void onExit() override;
    const std::vector<core::RefPtr<runtime::Quest>>& keptQuests() const { return _kept; }

protected:
    void initUI() override;
    void listenToProgress();
    bool waitsForReward(const runtime::Quest& quest) const;

    std::vector<core::RefPtr<runtime::Quest>> _kept;
    int _category;
};

// The quest dialog, in a battle for the battle's game; only with a common quest.
class BtnTask : public BtnQuestCount {
public:
    static constexpr double kCountDelay = 0.2;
    static core::RefPtr<BtnTask> create() { return BtnBase::create<BtnTask>(); }
    BtnTask();
    void onEnter() override;

protected:
    void onBtnClick() override;
};

// The red-packet centre: its task page when a red-packet quest waits, else exchange.
class BtnRedPkg : public BtnQuestCount {
public:
    static constexpr int64_t kTasksPage = 1;
    static constexpr int64_t kExchangePage = 2;
    BtnRedPkg();
    void onEnter() override;

protected:
    void onBtnClick() override;
};

}  // namespace marlinor

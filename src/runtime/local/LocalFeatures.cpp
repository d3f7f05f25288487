#include "runtime/local/LocalFeatures.h"

#include <ctime>
#include <filesystem>
#include <memory>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"

namespace runtime::local {

// One line a feature, in no particular order: each answers its own requests.
void installLocalMall(LocalBackend& backend);  // first: others add rows' effects to it
void installLocalSite(LocalBackend& backend);  // before the features whose answers are its pages
void installLocalFreeWealth(LocalBackend& backend);
void installLocalUserCentre(LocalBackend& backend);
void installLocalPrizes(LocalBackend& backend);
void installLocalNeritSignIn(LocalBackend& backend);  // before a route for every sign-in class
void installLocalMonthCard(LocalBackend& backend);
void installLocalPluginTips(LocalBackend& backend);
void installLocalSignIn(LocalBackend& backend);
void installLocalQuests(LocalBackend& backend);
void installLocalRanks(LocalBackend& backend);
void installLocalInviteCode(LocalBackend& backend);
void installLocalMail(LocalBackend& backend);
void installLocalHorn(LocalBackend& backend);
void installLocalLobby(LocalBackend& backend);
void installLocalPacks(LocalBackend& backend);
void installLocalGameBox(LocalBackend& backend);
void installLocalMatch(LocalBackend& backend);
void installLocalActivity(LocalBackend& backend);
void installLocalRedPackets(LocalBackend& backend);
void installLocalFriends(LocalBackend& backend);
void installLocalVip(LocalBackend& backend);
void installLocalBank(LocalBackend& backend);

void installLocalFeatures(LocalBackend& backend) {
    installLocalMall(backend);
    installLocalSite(backend);
    installLocalFreeWealth(backend);
    installLocalUserCentre(backend);
    installLocalPrizes(backend);
    installLocalNeritSignIn(backend);
    installLocalMonthCard(backend);
    installLocalPluginTips(backend);
    installLocalSignIn(backend);
    installLocalQuests(backend);
    installLocalRanks(backend);
    installLocalInviteCode(backend);
    installLocalMail(backend);
    installLocalHorn(backend);
    installLocalLobby(backend);
    installLocalPacks(backend);
    installLocalGameBox(backend);
    installLocalMatch(backend);
    installLocalActivity(backend);
    installLocalRedPackets(backend);
    installLocalFriends(backend);
    installLocalVip(backend);
    installLocalBank(backend);
}

const core::Json& LocalBackend::features(const std::string& name) const { return core::member(featureData, name); }

std::string LocalBackend::file(const std::string& name) const {
    return (std::filesystem::path(dataDir) / name).string();
}

namespace {

// Who follows the accounts for one feature, and what it has seen of them.
struct AccountFollower {
    std::shared_ptr<LocalAccounts> accounts;
    LocalBackend::UserHandler onChange;
    Runtime* runtime = nullptr;
    int64_t user = 0;
    uint64_t seen = 0;
    int poller = 0;
    ~AccountFollower() {
        if (poller) core::theFrameInbox().removePoller(poller);
    }
};

}  // namespace

void LocalBackend::followAccounts(UserHandler onLogin, UserHandler onChange) {
    auto follower = std::make_shared<AccountFollower>();
    follower->accounts = accounts;
    follower->onChange = std::move(onChange);
    std::weak_ptr<AccountFollower> weak = follower;
    follower->poller = core::theFrameInbox().addPoller([weak] {
        auto f = weak.lock();
        if (!f || !f->runtime || !f->user || f->accounts->outsideChanges() == f->seen) return;
        f->seen = f->accounts->outsideChanges();
        f->onChange(*f->runtime, f->user);
    });
    // The plaza keeps the handler, and with it the follower, for its life.
    plaza.onLogin([follower, onLogin = std::move(onLogin)](Runtime& rt, int64_t userId) {
        follower->runtime = &rt;
        follower->user = userId;
        follower->seen = follower->accounts->outsideChanges();
        onLogin(rt, userId);
    });
}

std::string LocalBackend::today() { return core::Clock::localDayOf(std::time(nullptr)); }

}  // namespace runtime::local

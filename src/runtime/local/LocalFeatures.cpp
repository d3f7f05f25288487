#include "runtime/local/LocalFeatures.h"

#include <ctime>
#include <filesystem>

#include "core/Clock.h"
#include "core/JsonUtil.h"

namespace runtime::local {

// One line a feature, in no particular order: each answers its own requests.
void installLocalMall(LocalBackend& backend);  // first: others add rows' effects to it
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
void installLocalFriends(LocalBackend& backend);
void installLocalVip(LocalBackend& backend);

void installLocalFeatures(LocalBackend& backend) {
    installLocalMall(backend);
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
    installLocalFriends(backend);
    installLocalVip(backend);
}

const core::Json& LocalBackend::features(const std::string& name) const { return core::member(featureData, name); }

std::string LocalBackend::file(const std::string& name) const {
    return (std::filesystem::path(dataDir) / name).string();
}

std::string LocalBackend::today() { return core::Clock::localDayOf(std::time(nullptr)); }

}  // namespace runtime::local

#include "app/local/LocalGames.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "app/local/LocalFishTable.h"
#include "app/local/LocalTableRoomLottery.h"
#include "core/Log.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxRuleLayer.h"
#include "marlinor/Game/models/GameInit.h"
#include "marlinor/Game/models/GameShare.h"
#include "marlinor/Game/views/scene/FishLoadingScene.h"
#include "marlinor/Hall/Config/SunvaleTables.h"
#include "runtime/Myself.h"
#include "runtime/GameTreeNode.h"
#include "runtime/ObjectMgr.h"
#include "runtime/RoomInfo.h"
#include "runtime/UserItem.h"
#include "runtime/local/LocalDeployment.h"
#include "runtime/local/LocalPlaza.h"

namespace app {

namespace {

// The hall names the fishing game 410, the fishing app itself 416.
constexpr int64_t kHallFishingGameId = 410;

// Simulated players beside the user, unless the deployment says otherwise.
constexpr int kDefaultPlayers = 2;

// The user's record follows an item the table changed in the account.
void showItem(int64_t item, int64_t count) {
    if (!runtime::theMyself) return;
    if (count <= 0) {
        runtime::theMyself->removeItem(item);
        return;
    }
    auto record = core::make<runtime::UserItem>();
    record->id = item;
    record->count = count;
    runtime::theMyself->setItem(record);
}

// The table reads and changes the user's items and its features' saved
// state in the account file, which the mall and the other features share.
LocalTableAccount accountOf(runtime::local::LocalAccounts& accounts, int64_t user) {
    LocalTableAccount a;
    a.count = [&accounts, user](int64_t item) {
        auto account = accounts.find(user);
        if (!account) return int64_t{0};
        auto it = account->items.find(item);
        return it == account->items.end() ? int64_t{0} : it->second;
    };
    a.change = [&accounts, user](int64_t item, int64_t delta) {
        int64_t now = 0;
        const bool done = accounts.update(user, [&](runtime::local::LocalAccount& account) {
            const int64_t held = account.items.count(item) ? account.items[item] : 0;
            if (held + delta < 0) return false;
            now = held + delta;
            if (now == 0)
                account.items.erase(item);
            else
                account.items[item] = now;
            return true;
        });
        if (done) showItem(item, now);
        return done;
    };
    a.feature = [&accounts, user](const std::string& name) {
        auto account = accounts.find(user);
        if (!account || !account->features.contains(name) || !account->features[name].is_object())
            return core::Json::object();
        return account->features[name];
    };
    // What moved the account's wealth before the table was made is in its
    // starting wealth already; from here on the seat takes in what the
    // account gains or loses outside the table (never the table's own writes).
    accounts.takeOutsideWealth(user);
    a.takeOutsideWealth = [&accounts, user] { return accounts.takeOutsideWealth(user); };
    a.setFeature = [&accounts, user](const std::string& name, const core::Json& state) {
        return accounts.update(user, [&](runtime::local::LocalAccount& account) {
            account.features[name] = state;
            return true;
        });
    };
    return a;
}

LocalTableRules rulesOf(LocalTableRules rules, const core::Json& fishTable) {
    rules.players.count = kDefaultPlayers;
    std::string error;
    if (!fishTable.is_null() && !LocalTableRules::apply(fishTable, rules, error))
        GC_WARN("local games: {} is not in the format; the table keeps its defaults there", error);
    return rules;
}

// The table of a private-room game: it seats the player who joined the box.
// No game client of these games ships with this client, so it plays nothing.
class LocalBoxTable : public runtime::GameBackend {
public:
    void sendGamePacket(const runtime::ClientPacket&) override {}
    void sendFrameInit(bool, const runtime::ClientPacket*) override {}
    void sendForceStandUp() override {}
};

// The room's place among its game's rooms: the lobby's card at that place
// shows the pool of the same place.
std::optional<size_t> roomPlace(int64_t roomId) {
    runtime::GameTreeNode* root = runtime::theObjectMgr ? runtime::theObjectMgr->GetGameTreeRoot() : nullptr;
    runtime::GameTreeNode* room = root ? root->find(runtime::GTI_ROOM, roomId) : nullptr;
    core::RefPtr<runtime::GameTreeNode> game = room ? room->GetParent() : nullptr;
    for (int64_t i = 0; game && i < game->GetChildCount(); ++i)
        if (game->GetChild(i) == room) return static_cast<size_t>(i);
    return std::nullopt;
}

core::RefPtr<runtime::GameBackend> makeTable(runtime::local::LocalDeployment& local, const core::Json& fishTable,
                                             int64_t roomId) {
    runtime::local::LocalPlaza& plaza = local.plaza();
    if (LocalGames::isBoxGameRoom(roomId)) {
        GC_LOG("local games: the box table of room {} seats the player", roomId);
        return core::make<LocalBoxTable>();
    }
    if (!LocalGames::isFishingRoom(roomId) || !runtime::theMyself) return nullptr;
    const runtime::Myself& me = *runtime::theMyself;
    auto settings = LocalFishTable::Settings::fromShippedTables();
    settings.rules = rulesOf(std::move(settings.rules), fishTable);
    auto table = core::make<LocalFishTable>(std::move(settings), me.GetId(), me.GetNickname(), me.GetWealth());
    table->setAccount(accountOf(plaza.accounts(), me.GetId()));
    // The hall's record of the user follows the table's wealth as it changes.
    table->setWealthListener([](int64_t wealth, int64_t) {
        if (runtime::theMyself) runtime::theMyself->setWealth(wealth);
    });
    // The online gift's VIP bonus goes by the user's aristocrat record.
    table->setVipLevel([] {
        auto* me = runtime::theMyself;
        auto* info = me && me->hasAristocratInfo() ? me->GetAristocratInfoById(1) : nullptr;
        return info ? info->level : int64_t{0};
    });
    runtime::local::LocalWebService& web = local.webService();
    if (auto place = roomPlace(roomId); place && web.changeBonusPool(*place, 0))
        table->roomLottery().playOnRoomPool(
            [&web, place = *place](int64_t delta) { return web.changeBonusPool(place, delta).value_or(0); });
    // Caught fish move the plaza's quests that count them.
    table->setCatchListener([&plaza](int64_t fish) { plaza.fishCaught(fish); });
    // Its stakes fill the money box.
    table->setStakeListener([&plaza](int64_t staked) { plaza.battleStaked(staked); });
    return table;
}

void startFishingApp(int64_t roomId) {
    if (!LocalGames::isFishingRoom(roomId)) return;
    if (!hall::theVexoClientLogic) {
        GC_WARN("local games: no client logic, the fishing app of room {} does not start", roomId);
        return;
    }
    marlinor::GameInit::run(hall::theVexoClientLogic->modules());
}

}  // namespace

void LocalGames::registerFishingApp() {
    for (auto& [name, step] : marlinor::SunvaleTables::startupSteps()) marlinor::GameInit::setBinder(name, step);
    // The loading layer registers the battle's widgets itself before it makes the battle scene.
    marlinor::FishLoadingScene::registerLayer();
}

bool LocalGames::install(runtime::local::LocalDeployment& local, const core::Json& fishTable, std::string& error) {
    LocalTableRules checked = LocalTableRules::defaults();
    if (!fishTable.is_null() && !LocalTableRules::apply(fishTable, checked, error)) return false;
    runtime::local::LocalPlaza& plaza = local.plaza();
    plaza.setGameBackendFactory(
        [&local, fishTable](int64_t roomId) { return makeTable(local, fishTable, roomId); });
    plaza.setGameAppStarter(startFishingApp);
    return true;
}

bool LocalGames::isBoxGameRoom(int64_t roomId) {
    const runtime::RoomInfo* room = runtime::theObjectMgr ? runtime::theObjectMgr->GetRoom(roomId) : nullptr;
    if (!room) return false;
    const auto& games = hall::GameBoxGameList::vaildGame;
    return std::find(games.begin(), games.end(), room->GetGameId()) != games.end();
}

bool LocalGames::isFishingRoom(int64_t roomId) {
    const runtime::RoomInfo* room = runtime::theObjectMgr ? runtime::theObjectMgr->GetRoom(roomId) : nullptr;
    if (!room) return false;
    return room->GetGameId() == kHallFishingGameId || room->GetGameId() == marlinor::GameShare::GAME_ID;
}

}  // namespace app

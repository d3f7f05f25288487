#include "app/local/LocalGames.h"

#include <algorithm>

#include "app/local/LocalFishTable.h"
#include "core/Log.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/ui/GameBoxRuleLayer.h"
#include "marlinor/Game/models/GameInit.h"
#include "marlinor/Game/models/GameShare.h"
#include "marlinor/Game/views/FishLoadingScene.h"
#include "marlinor/Hall/Config/SunvaleTables.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/RoomInfo.h"
#include "runtime/local/LocalPlaza.h"

namespace app {

namespace {

// The hall names the fishing game 410, the fishing app itself 416.
constexpr int64_t kHallFishingGameId = 410;

// The table of a private-room game: it seats the player who joined the box.
// No game client of these games ships with this client, so it plays nothing.
class LocalBoxTable : public runtime::GameBackend {
public:
    void sendGamePacket(const runtime::ClientPacket&) override {}
    void sendFrameInit(bool, const runtime::ClientPacket*) override {}
    void sendForceStandUp() override {}
};

core::RefPtr<runtime::GameBackend> makeTable(int64_t roomId) {
    if (LocalGames::isBoxGameRoom(roomId)) {
        GC_LOG("local games: the box table of room {} seats the player", roomId);
        return core::make<LocalBoxTable>();
    }
    if (!LocalGames::isFishingRoom(roomId) || !runtime::theMyself) return nullptr;
    const runtime::Myself& me = *runtime::theMyself;
    auto table = core::make<LocalFishTable>(LocalFishTable::Settings::fromShippedTables(), me.GetId(),
                                            me.GetNickname(), me.GetWealth());
    // The hall's record of the user follows the table's wealth as it changes.
    table->setWealthListener([](int64_t wealth, int64_t) {
        if (runtime::theMyself) runtime::theMyself->setWealth(wealth);
    });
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

void LocalGames::install(runtime::local::LocalPlaza& plaza) {
    plaza.setGameBackendFactory(makeTable);
    plaza.setGameAppStarter(startFishingApp);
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

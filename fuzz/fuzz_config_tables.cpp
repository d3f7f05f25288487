// The battle's tables and the fishing lobby's tables over any text. The first
// byte picks the table; the rest is its file. A table that is not what its
// reader expects is refused or read in part and logged, never a crash.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/Application.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/Config/BattleTableLoader.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/Config/FinalSkillConfig.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/Config/PkgConfig.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/RoomLottery/RoomLotteryConfig.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"
#include "marlinor/Hall/Config/SunvaleTables.h"

namespace {

using namespace marlinor;

const std::vector<std::pair<const char*, std::function<void()>>>& battleTables() {
    static const std::vector<std::pair<const char*, std::function<void()>>> tables = {
        {"MonsterConfig", MonsterConfig::reload},       {"BombConfig", BombConfig::reload},
        {"CannonConfig", CannonConfig::reload},         {"FinalSkillConfig", FinalSkillConfig::reload},
        {"PkgConfig", PkgConfig::reload},               {"HitrateConfig", HitrateConfig::reload},
        {"RoomLotteryConfig", RoomLotteryConfig::reload}, {RuneConfig::kTableName, RuneConfig::reload},
        {"CannonSkinConfig", CannonSkinConfig::reload},
    };
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        fuzz::scratch();
        SunvaleTables::registerAll();
        // The channel filter the lobby tables' build steps use, as the start-up sets it.
        ConfigFilter::load("official", engine::Application::getInstance()->getTargetPlatform());
        return true;
    }();
    (void)registered;
    std::string_view input = fuzz::text(data, size);
    const auto& battle = battleTables();
    const auto& lobby = SunvaleConfig::fields();
    const size_t which = fuzz::pick(input, battle.size() + lobby.size());
    if (which < battle.size()) {
        fuzz::put(std::string(BattleTableLoader::kFolder) + battle[which].first + ".json", input);
        battle[which].second();
    } else {
        const std::string& name = lobby[which - battle.size()].second;
        fuzz::put(std::string("lobby/") + name + ".json", input);
        SunvaleConfig::loadShipped("lobby/", name);
    }
    return 0;
}

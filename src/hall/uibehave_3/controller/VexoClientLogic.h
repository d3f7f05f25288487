#pragma once
// The hall's shared pieces of game-centre logic: app URLs of the scheme
// "rorevira://", whether a game can start now or must first be downloaded,
// the room of a quick start, the scrolling system messages, the module name
// of a plug-in's button, the guest login, the hand-over to the fishing lobby
// and quest chains.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/ModuleCache.h"
#include "core/Ref.h"
#include "core/Registry.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "runtime/GameTreeNode.h"
#include "runtime/Quest.h"
#include "runtime/RoomInfo.h"

namespace hall {

class VexoClientLogic {
public:
    using GameUrlHandler = std::function<void(const std::string& url)>;
    // Layers an app URL may open with creation values ((nothing, id) or none),
    // by the exact name the URL gives; names not here come from the screen registry.
    using LayerRegistry = core::FactoryRegistry<core::RefPtr<engine::Node>, const core::Args&>;
    using QuestsById = std::map<int64_t, core::RefPtr<runtime::Quest>>;

    static constexpr const char* kScheme = "rorevira://";
    static constexpr const char* kLobbyStartModule = "marlinor.Hall.HallInit";
    static constexpr const char* kLobbyScene = "marlinor/Hall/HallScene";
    static constexpr const char* kDefaultFishingPackage = "marlinor";
    static constexpr int kMaxQuestChain = 1000;

    VexoClientLogic();
    ~VexoClientLogic();
    VexoClientLogic(const VexoClientLogic&) = delete;
    VexoClientLogic& operator=(const VexoClientLogic&) = delete;

    // false: a game handler took the url, the url is missing, empty, lacks the
    // scheme or a "?", or goto_game cannot start the game now. Nothing otherwise.
    std::optional<bool> processAppUrl(const std::optional<std::string>& url);
    void setGameProcessAppUrlCallFunc(GameUrlHandler handler) { _gameHandler = std::move(handler); }

    // true when the game can start now; false after starting or offering its download or update.
    bool checkUpdateGame(int64_t gameId);
    // The room to enter for a quick start over a game node's rooms, or nothing.
    runtime::RoomInfo* fastStartGame(runtime::GameTreeNode* treeNode) const;

    void startPlazaSysMsgTimer();
    void stopPlazaSysMsgTimer();
    bool isPlazaSysMsgTimerRunning() const { return _schedulerID != 0; }

    // The module name of a plug-in's button layer, or "".
    std::string getPluginEntryByJson(const core::Json& entry) const;
    void guestLoginPlaza(const std::string& serial, bool noSave = false);
    // The hand-over to the fishing lobby: the downloaded package checked once a
    // run, its search paths added, its start-up module loaded afresh.
    void enterToHall();

    // The end of each known first quest's chain, in list order; nothing without a list.
    std::optional<std::vector<int64_t>> getContactQuestIds(const std::optional<std::vector<int64_t>>& firstIds,
                                                           const QuestsById& questsById) const;
    // The last quest reached by following next-quest ids; a chain that comes
    // back to a quest already on it ends at the quest before the repeat.
    int64_t getCurQuestId(const runtime::Quest& quest, const QuestsById& questsById) const;

    LayerRegistry& layers() { return _layers; }
    // The screens that take creation values, registered by the screens
    // library at start-up; every client logic made afterwards starts with them.
    static LayerRegistry& startupLayers();
    core::ModuleCache& modules() { return _modules; }
    // The fishing package's folder name (a build setting).
    void setFishingPackage(std::string folder) { _package = std::move(folder); }
    const std::string& fishingPackage() const { return _package; }

    // Scroller state.
    int64_t _time = 0;
    int64_t _playingMsgID = 0;  // 1-based position of the last message shown, 0 before the first
    int _schedulerID = 0;
    bool isChecked = false;

private:
    void openLayer(const std::map<std::string, std::string>& query);
    void share(const std::map<std::string, std::string>& query);
    void tickPlazaSysMsg();
    // The next message ready to scroll (its content), or nothing this tick.
    std::optional<std::string> nextPlazaSysMsg();
    void checkNerit();
    int64_t sysMsgGap() const;

    GameUrlHandler _gameHandler;
    LayerRegistry _layers;
    core::ModuleCache _modules;
    std::string _package = kDefaultFishingPackage;
};

// Bound by the hall start-up for the life of the process.
extern VexoClientLogic* theVexoClientLogic;

}  // namespace hall

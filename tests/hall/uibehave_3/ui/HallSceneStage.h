#pragma once
// The stage of the hall-scene tests: the hall app stage with a scratch
// configuration folder searched before the shipped res/, stand-in plug-in
// buttons and neighbour screens that record how they were made, and builders
// for the runtime's game tree.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../HallAppStage.h"
#include "core/Value.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"
#include "runtime/GameTreeNode.h"
#include "runtime/RuntimeDefines.h"

namespace hall {
class HallScene;
}

namespace hall::test {

// A plug-in button whose isShowBtn() answers what the stage says for its name.
class FakePluginBtn : public PluginBtnLayer {
public:
    explicit FakePluginBtn(std::string name) : pluginName(std::move(name)) {}
    bool isShowBtn() override;
    std::string pluginName;
};

class HallSceneStage : public HallAppStage {
public:
    HallSceneStage();
    ~HallSceneStage();

    // A file under the scratch folder ("plugin/pluginlist.json", "hallAds/ads.json").
    void writeConfig(const std::string& name, const std::string& text);

    // Registers a stand-in button class for the plug-in name; show is its isShowBtn().
    void plugin(const std::string& name, bool show = true);
    void setShown(const std::string& name, bool show) { _shown[name] = show; }
    static bool shown(const std::string& name);
    // How many buttons of the plug-in were made.
    int made(const std::string& name) const;

    // Neighbour screens by name: each records the values it was made with.
    void screen(const std::string& name);
    std::vector<core::Args> opened(const std::string& name) const;

    // Game tree: the root (made on first use), a child of a node.
    runtime::GameTreeNode* root();
    runtime::GameTreeNode* add(runtime::GameTreeNode* parent, int type, int64_t id, int64_t data = 0,
                               int64_t uiBehaveId = 0);
    // A game node with its game, room and app information registered.
    runtime::GameTreeNode* addGame(runtime::GameTreeNode* parent, int64_t gameId, int64_t uiBehaveId = 0);
    runtime::GameTreeNode* addRoom(runtime::GameTreeNode* parent, int64_t roomId, int64_t gameId,
                                   runtime::ScoreType score = runtime::ScoreType::WEALTH, int64_t minScore = 0);

    // The hall scene made and run, one frame delivered, the entry transition finished.
    HallScene* showHall();
    // Requests of one name to the runtime since the last clear.
    size_t requests(const std::string& name) const;

private:
    std::filesystem::path _config;
    std::vector<std::string> _savedPaths;
    std::vector<std::string> _plugins, _screens;
    static std::map<std::string, bool> _shown;
    static std::map<std::string, int> _made;
    static std::map<std::string, std::vector<core::Args>> _opened;
};

}  // namespace hall::test

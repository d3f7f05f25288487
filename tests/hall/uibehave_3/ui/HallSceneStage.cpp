/*
 * Sets the scene for hall tests: a scratch configuration folder goes on the search path, fake
 * buttons and screens go into the hall's own registries, and game and room records go into the
 * runtime beside their tree nodes. The fakes are made later, when a registry is asked for their
 * name, and what they record goes into static maps that the test then reads through the stage. The
 * constructor empties those maps and the destructor undoes the registrations and the search path,
 * so two stages must not be alive at once.
 */
#include "HallSceneStage.h"

#include <fstream>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "runtime/Game.h"

namespace hall::test {

// Static because the plug-in factory and FakePluginBtn::isShowBtn() hold a name but no pointer to
// a stage.
std::map<std::string, bool> HallSceneStage::_shown;
std::map<std::string, int> HallSceneStage::_made;
std::map<std::string, std::vector<core::Args>> HallSceneStage::_opened;

// Looked up on each call, so setShown() also changes the answer of a button that already exists.
bool FakePluginBtn::isShowBtn() { return HallSceneStage::shown(pluginName); }

namespace {
// A neighbour screen stand-in: a plain dialog named after its class.
struct FakeScreen : DialogBase {};
}  // namespace

HallSceneStage::HallSceneStage() : _config(writable() / "config_res") {
    std::filesystem::create_directories(_config);
    auto& files = engine::theFileUtils();
    // Taken before the scratch folder is added, so putting this list back in the destructor drops
    // the folder again.
    _savedPaths = files.getSearchPaths();
    files.addSearchPath(_config.string() + "/", true);
    // The maps outlive a stage; without this, counts and openings of an earlier test would show up
    // in the next.
    _shown.clear();
    _made.clear();
    _opened.clear();
    // Most tests meet the hall after the plaza is ready; the waiting layer would take their taps.
    runtime().rt().plazaController().setPlazaInitFinished(true);
}

HallSceneStage::~HallSceneStage() {
    // Must come first: the scene goes while the registries, the search paths and the base stage
    // are still there.
    engine::Director::getInstance()->reset();
    for (const auto& name : _plugins) PluginBtnLayer::registry().remove(name + "BtnLayer");
    for (const auto& name : _screens) {
        screenRegistry().remove(name);
        if (theVexoClientLogic) theVexoClientLogic->layers().remove(name);
    }
    engine::theFileUtils().setSearchPaths(_savedPaths);
}

void HallSceneStage::writeConfig(const std::string& name, const std::string& text) {
    auto path = _config / name;
    // A name may hold a folder: "plugin/pluginlist.json" needs "plugin" made first, as the stream
    // creates no folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

void HallSceneStage::plugin(const std::string& name, bool show) {
    _shown[name] = show;
    _plugins.push_back(name);
    // The registry key carries a suffix and the node name a prefix: "shop" is registered as
    // "shopBtnLayer" and its button is found as "plugin_shop". The count rises when a button is
    // made, not here.
    PluginBtnLayer::registry().add(name + "BtnLayer", [name] {
        ++_made[name];
        auto btn = core::make<FakePluginBtn>(name);
        btn->setName("plugin_" + name);
        return core::RefPtr<PluginBtnLayer>(btn);
    });
}

bool HallSceneStage::shown(const std::string& name) {
    auto it = _shown.find(name);
    return it != _shown.end() && it->second;
}

int HallSceneStage::made(const std::string& name) const {
    auto it = _made.find(name);
    return it == _made.end() ? 0 : it->second;
}

void HallSceneStage::screen(const std::string& name) {
    _screens.push_back(name);
    // One factory serves both registries, so opened() lists openings by either route in the order
    // they happened.
    auto make = [name](const core::Args& args) {
        _opened[name].push_back(args);
        auto d = DialogBase::create<FakeScreen>();
        d->setName(name);
        return core::RefPtr<engine::Node>(d);
    };
    // This route carries no values, so such an opening is recorded as one empty Args entry.
    screenRegistry().add(name, [make] { return make({}); });
    if (theVexoClientLogic) theVexoClientLogic->layers().add(name, make);
}

std::vector<core::Args> HallSceneStage::opened(const std::string& name) const {
    auto it = _opened.find(name);
    return it == _opened.end() ? std::vector<core::Args>{} : it->second;
}

runtime::GameTreeNode* HallSceneStage::root() {
    auto& objects = runtime().rt().objectMgr();
    if (!objects.GetGameTreeRoot()) objects.setGameTreeRoot(core::make<runtime::GameTreeNode>(runtime::GTI_STATION, 0));
    return objects.GetGameTreeRoot();
}

runtime::GameTreeNode* HallSceneStage::add(runtime::GameTreeNode* parent, int type, int64_t id, int64_t data,
                                           int64_t uiBehaveId) {
    auto node = core::make<runtime::GameTreeNode>(type, id);
    node->data = data;
    node->uiBehaveId = uiBehaveId;
    return parent->AddChild(node);
}

runtime::GameTreeNode* HallSceneStage::addGame(runtime::GameTreeNode* parent, int64_t gameId, int64_t uiBehaveId) {
    // Game 5 gets node id 1005 and keeps 5 in data. Room nodes use the room id unshifted, so a
    // room numbered 1005 would share that node id.
    auto* node = add(parent, runtime::GTI_GAME, 1000 + gameId, gameId, uiBehaveId);
    auto game = core::make<runtime::Game>();
    game->id = gameId;
    game->treeNode = node;
    runtime().rt().objectMgr().addGame(game);
    auto app = core::make<runtime::GameAppInfo>();
    app->gameId = gameId;
    app->appName = "game" + std::to_string(gameId);
    runtime().rt().plazaController().setGameAppInfo(app);
    return node;
}

runtime::GameTreeNode* HallSceneStage::addRoom(runtime::GameTreeNode* parent, int64_t roomId, int64_t gameId,
                                               runtime::ScoreType score, int64_t minScore) {
    auto info = core::make<runtime::RoomInfo>();
    info->id = roomId;
    info->gameId = gameId;
    info->scoreType = score;
    info->minScore = minScore;
    info->displayField1 = "底分" + std::to_string(roomId);
    info->displayField2 = "房间" + std::to_string(roomId);
    runtime().rt().objectMgr().addRoom(info);
    return add(parent, runtime::GTI_ROOM, roomId, gameId);
}

HallScene* HallSceneStage::showHall() {
    auto scene = HallScene::create();
    // The director has to keep the scene alive: the local reference ends on return and the caller
    // gets a bare pointer.
    engine::Director::getInstance()->replaceScene(scene);
    advance(0.5);
    return scene.get();
}

size_t HallSceneStage::requests(const std::string& name) const {
    return const_cast<HallSceneStage*>(this)->runtime().backend().requestsNamed(name).size();
}

}  // namespace hall::test

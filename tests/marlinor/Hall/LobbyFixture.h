#pragma once
// The lobby's test fixture: the fishing stage with the lobby's services
// bound as a start-up binds them, a small game tree the test builds, the
// user's wealth, and the requests the runtime heard.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Hall/Config/SunvaleTables.h"
#include "marlinor/Hall/HallScene.h"
#include "marlinor/Hall/gameTree/NodeGameIcon.h"
#include "marlinor/Hall/gameTree/NodeGameTree.h"
#include "engine/ui/Widget.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AristocratInfo.h"
#include "runtime/CategoryInfo.h"
#include "runtime/Game.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameTreeNode.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/RoomInfo.h"
#include "runtime/Runtime.h"
#include "support/core/LogLines.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {

using LogLines = core::test::LogLines;

// A lobby dialog standing in for one not built yet: what it was made and shown with.
class RecordingLayer : public LayerBase {
public:
    RecordingLayer() : LayerBase({"marlinor/hall/ui/head/nodeHead.csb", {0, 0, 0, 0}, false}) {}
    void initData(const core::Args& args) override { created = args; }
    void showWith(const core::Args& args) override {
        shownWith = args;
        shown = true;
        LayerBase::show();
    }
    core::Args created, shownWith;
    bool shown = false;
};

class LobbyFixture : public ::testing::Test {
protected:
    static constexpr const char* kApi = "https://api.vexo.local";
    LobbyFixture() {
        rt().rt().configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN, kApi);
        for (auto& [name, step] : SunvaleTables::startupSteps()) step();
        HallScene::registerLobbyLayers();
        root = core::make<runtime::GameTreeNode>(runtime::GTI_STATION, 1);
        rt().rt().objectMgr().setGameTreeRoot(root);
    }

    ~LobbyFixture() override {
        for (const auto& name : registered) lobbyLayers().remove(name);
    }

    support::RuntimeHarness& rt() { return stage.hall().runtime(); }
    // Lobby dialogs that stand in, registered for this test under their class names.
    void record(const std::string& name) {
        registered.push_back(name);
        lobbyLayers().add(name, [this, name](const core::Args& args) {
            auto layer = LayerBase::create<RecordingLayer>(args);
            opened[name] = layer.get();
            return core::RefPtr<LayerBase>(layer);
        });
    }

    runtime::Myself& me() { return rt().rt().myself(); }
    // The user's VIP record (kind 1).
    void vip(int64_t level, bool frozen = false) {
        auto info = core::make<runtime::AristocratInfo>();
        info->level = level;
        info->isFrozen = frozen;
        me().setOptionalOperations(false, true, false);
        me().setAristocratInfo(1, info);
    }
    // The first child of that class on the running scene; null when none.
    template <class T>
    T* firstOnScene() {
        for (const auto& child : stage.scene()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        return nullptr;
    }
    // Draws asked of the web API's lotteries (the winners lists, DrawResults, aside).
    size_t lotteryDraws() const { return webRequests("/v2/Lottery/DrawResult") - webRequests("/v2/Lottery/DrawResults"); }
    // The toasts on the running scene, oldest first.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& child : stage.scene()->getChildren())
            if (auto* toast = dynamic_cast<hall::ToastLayer*>(child.get())) out.push_back(toast->text());
        return out;
    }

    runtime::GameTreeNode* game(runtime::GameTreeNode* parent, int64_t id, int64_t gameId, int64_t uiBehaveId = 0) {
        auto node = core::make<runtime::GameTreeNode>(runtime::GTI_GAME, id);
        node->data = gameId;
        node->uiBehaveId = uiBehaveId;
        auto g = core::make<runtime::Game>();
        g->id = gameId;
        g->treeNode = node;
        rt().rt().objectMgr().addGame(g);
        if (!rt().rt().plazaController().getGameAppInfo(gameId)) {
            auto app = core::make<runtime::GameAppInfo>();
            app->gameId = gameId;
            app->builtIn = true;
            rt().rt().plazaController().setGameAppInfo(app);
        }
        return parent->AddChild(node);
    }
    runtime::GameTreeNode* category(runtime::GameTreeNode* parent, int64_t id, int catType = runtime::CATEGORY_TYPE_NORMAL) {
        auto info = core::make<runtime::CategoryInfo>();
        info->id = id;
        info->type = catType;
        rt().rt().objectMgr().addCategory(info);
        return parent->AddChild(core::make<runtime::GameTreeNode>(runtime::GTI_CATEGORY, id));
    }
    runtime::GameTreeNode* room(runtime::GameTreeNode* parent, int64_t id, int64_t minScore = 0) {
        runtime::GameTreeNode* node = rt().addRoom(parent, id, runtime::ScoreType::WEALTH, minScore);
        if (auto* info = rt().rt().objectMgr().GetRoom(id)) info->gameId = parent->GetData();
        node->data = parent->GetData();
        return node;
    }
    // The fishing game with four rooms at the shipped thresholds.
    runtime::GameTreeNode* fishingGame(runtime::GameTreeNode* parent, int64_t id = 100) {
        auto* g = game(parent, id, 416);
        const int64_t mins[] = {0, 10000, 200000, 10000000};
        for (int i = 0; i < 4; ++i) room(g, id * 10 + i + 1, mins[i]);
        return g;
    }

    // The requests the runtime heard since the last call, by name and values.
    std::vector<std::string> heard() {
        auto texts = rt().backend().requestTexts();
        rt().backend().clearRequests();
        return texts;
    }
    static bool has(const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    }

    // The newest request to the web API answered with a body, delivered at the next frame.
    void answerWeb(const std::string& body) {
        engine::HttpReply reply;
        reply.status = 200;
        reply.body = body;
        ASSERT_TRUE(stage.hall().http().completeNewest(reply));
        stage.tick();
    }
    size_t webRequests(std::string_view path) const {
        size_t n = 0;
        for (const auto& sent : const_cast<FishStage&>(stage).hall().http().sent()) n += sent.url.find(path) != std::string::npos;
        return n;
    }

    // A new lobby scene running, as a lobby entry makes it.
    HallScene& lobby(bool isRoomEntry = false) {
        scene = HallScene::create(isRoomEntry);
        engine::Director::getInstance()->replaceScene(scene);
        stage.advance(0.5);
        return *scene;
    }
    // The icon of the current tree view that shows the node with this data, tapped.
    bool tapIcon(int64_t data) {
        NodeGameTree* view = scene ? scene->gameTreeView() : nullptr;
        for (auto* icon : view ? view->getIcons() : std::vector<NodeGameIcon*>{})
            for (size_t k = 0; k < icon->getNodeCount(); ++k)
                if (icon->getNode(k)->GetData() == data) {
                    stage.tap(engine::test::Stage::centreOf(*static_cast<engine::Node*>(icon->getClickable(k))));
                    stage.advance(0.5);
                    return true;
                }
        ADD_FAILURE() << "no icon shows " << data;
        return false;
    }
    std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (const auto& e : rt().rt().analyticsMgr().events()) out.push_back(e.id + "/" + e.page);
        rt().rt().analyticsMgr().clear();
        return out;
    }

    // The dialogs opened so far leave (they would take the next taps).
    void closeOpened() {
        for (auto& [name, layer] : opened) layer->removeFromParent();
        opened.clear();
        stage.advance(0.1);
    }

    FishStage stage;
    core::RefPtr<HallScene> scene;
    std::vector<std::string> registered;
    std::map<std::string, RecordingLayer*> opened;
    core::RefPtr<runtime::GameTreeNode> root;
};

}  // namespace marlinor::test

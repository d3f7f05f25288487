#pragma once
// The ranking panels of the rank dialog, one family: each asks the web API for
// its ranking when it enters the scene, shows the user's own row and a list
// that grows by five rows at each scroll to the bottom. The rank dialog
// creates them by the names of its tab list.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ListView.h"
#include "hall/common/RankPaging.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "plugin/vexoPluginRank/NodeSelfRankItem.h"
#include "plugin/vexoPluginRank/RankKind.h"
#include "plugin/vexoPluginRank/Utility.h"

namespace hall::vexoPluginRank {

class LayerRanking : public engine::Layer {
public:
    void onEnter() override;

    void handleRequestRankingInfo(bool ok, const core::Json& reply);
    // The list's scroll to the bottom.
    void refreshRankingList();
    void onBtnPraise(int64_t praiseType, int64_t userId, engine::Node* row);

    RankKind kind() const { return _kind; }
    engine::ui::ListView* list() const { return _list; }
    NodeSelfRankItem* selfItem() const { return _self.get(); }
    const RankPaging& paging() const { return _paging; }

    // Loads the panel's layout; create() calls it once.
    void init();

protected:
    explicit LayerRanking(RankKind kind) : _kind(kind) {}
    virtual void sendRankingRequest(ReplyCallback cb) = 0;

private:
    void updateRankingList();
    // Adds the rows up to the paging target.
    void refreshActiveUserList();
    void addRankItem(const core::Json& record);

    RankKind _kind;
    engine::Node* _root = nullptr;
    engine::ui::ListView* _list = nullptr;
    core::RefPtr<NodeSelfRankItem> _self;
    core::Json _reply;
    bool _stored = false;
    RankPaging _paging{RankPaging::kPluginJump};
};

class LayerActiveRanking : public LayerRanking {
public:
    LayerActiveRanking() : LayerRanking(RankKind::OnlineTime) {}
    static core::RefPtr<LayerActiveRanking> create();

protected:
    void sendRankingRequest(ReplyCallback cb) override { theVexoApiRequest->requestUserEnliven(std::move(cb)); }
};

class LayerVictoryRanking : public LayerRanking {
public:
    LayerVictoryRanking() : LayerRanking(RankKind::WinRounds) {}
    static core::RefPtr<LayerVictoryRanking> create();

protected:
    void sendRankingRequest(ReplyCallback cb) override { theVexoApiRequest->requestGameWinRound(std::move(cb)); }
};

class LayerWealthRanking : public LayerRanking {
public:
    LayerWealthRanking() : LayerRanking(RankKind::Wealth) {}
    static core::RefPtr<LayerWealthRanking> create();

protected:
    void sendRankingRequest(ReplyCallback cb) override { theVexoApiRequest->requestUserWealth(std::move(cb)); }
};

// The rank dialog's panels under the names of the tab list.
void registerRankPanels();

}  // namespace hall::vexoPluginRank

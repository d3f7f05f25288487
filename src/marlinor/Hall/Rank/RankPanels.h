#pragma once
// The three ranking panels of the lobby's ranking dialog: the activity
// ranking (online time, with praise), the catch-fish ranking (scores, at most
// 20 rows) and the victory ranking (rounds won). Each loads its ranking when
// it enters the screen, puts the own row in place of "nodeSelfItem" and
// fills its list five rows at a time. An answer that arrives after the panel
// has gone touches nothing.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ListView.h"
#include "hall/common/RankPaging.h"
#include "marlinor/Hall/Rank/NodeSelfRankItem.h"
#include "marlinor/Hall/Rank/RankRules.h"

namespace marlinor::rank {

class RankingPanel : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;

    // The load's answer.
    void handleRequestRankingInfo(bool ok, const core::Json& reply);
    // The list's scroll to the bottom.
    void refreshRankingList();
    void onBtnPraise(int64_t praiseType, int64_t userId, engine::Node* row);

    // Loads the layout; create() calls it once.
    void onCreate();

    engine::ui::ListView* list() const { return _list; }
    NodeSelfRankItem* selfItem() const { return _self; }
    int kind() const { return _kind; }

protected:
    RankingPanel(const char* layout, int kind) : _layout(layout), _kind(kind) {}
    virtual void sendRequest() = 0;
    // The catch-fish panel takes any successful answer; the others need Records and MySelf.
    virtual bool strictAnswer() const { return true; }
    virtual int total(const core::Json& reply) const;
    virtual void fillValue(engine::Node* row, const core::Json& record) = 0;
    core::WeakRef<RankingPanel> weakSelf() { return core::WeakRef<RankingPanel>(this); }

private:
    void updateRankingList();
    // Adds the rows up to the paging target.
    void refreshActiveUserList();
    void addRankItem(const core::Json& record);

    const char* _layout;
    int _kind;
    engine::Node* _root = nullptr;
    engine::ui::ListView* _list = nullptr;
    NodeSelfRankItem* _self = nullptr;
    core::Json _records = core::Json::array();
    int _total = 0;
    bool _loaded = false;
    hall::RankPaging _paging{hall::RankPaging::kKeepBottomRows};
};

class LayerActiveRanking : public RankingPanel {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/rank/nodeActiveRanking.csb";
    static core::RefPtr<LayerActiveRanking> create();
    LayerActiveRanking() : RankingPanel(kLayout, NodeSelfRankItem::kActivity) {}

protected:
    void sendRequest() override;
    void fillValue(engine::Node* row, const core::Json& record) override;
};

class LayerCatchFishRanking : public RankingPanel {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/rank/nodeCatchFishRanking.csb";
    static constexpr int kRankingKind = 6;
    static constexpr int kTotalCount = 20;
    static core::RefPtr<LayerCatchFishRanking> create();
    LayerCatchFishRanking() : RankingPanel(kLayout, NodeSelfRankItem::kCatchFish) {}
    void onExit() override;
    // The load's answer: any successful answer is taken (strictAnswer below).
    void handleGetRankData(bool ok, const core::Json& reply) { handleRequestRankingInfo(ok, reply); }

protected:
    void sendRequest() override;
    bool strictAnswer() const override { return false; }
    int total(const core::Json&) const override { return kTotalCount; }
    void fillValue(engine::Node* row, const core::Json& record) override;
};

class LayerVictoryRanking : public RankingPanel {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/rank/nodeVictoryRanking.csb";
    static core::RefPtr<LayerVictoryRanking> create();
    LayerVictoryRanking() : RankingPanel(kLayout, NodeSelfRankItem::kVictory) {}

protected:
    void sendRequest() override;
    void fillValue(engine::Node* row, const core::Json& record) override;
};

// The only panels a rank table may name: its `panelPath` picks one of these.
using RankPanelRegistry = core::FactoryRegistry<core::RefPtr<RankingPanel>>;
const RankPanelRegistry& rankPanels();

}  // namespace marlinor::rank

/*
 * Turns the reply to a ranking request into a filled panel. Entering the scene sends the request
 * of the concrete panel; an accepted reply is kept in the panel for paging and copied to the
 * store, where the own-rank row finds the user's record. The first rows are then cloned from the
 * layout's template row, and scrolling to the bottom adds further rows from the kept reply without
 * asking the server again. Replies reach the panel through weak references, since it can be gone
 * before they arrive.
 */
#include "plugin/vexoPluginRank/LayerRanking.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/account/RankListLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"

namespace hall::vexoPluginRank {

using engine::layout::seekOptionalWidget;
using engine::layout::seekWidget;

namespace {

// Runs the shared setup once the constructor has fixed the panel's kind, because init picks the
// layout by it.
template <class Panel>
core::RefPtr<Panel> makePanel() {
    auto panel = core::make<Panel>();
    static_cast<LayerRanking*>(panel.get())->init();
    return panel;
}

}  // namespace

core::RefPtr<LayerActiveRanking> LayerActiveRanking::create() { return makePanel<LayerActiveRanking>(); }
core::RefPtr<LayerVictoryRanking> LayerVictoryRanking::create() { return makePanel<LayerVictoryRanking>(); }
core::RefPtr<LayerWealthRanking> LayerWealthRanking::create() { return makePanel<LayerWealthRanking>(); }

// Registers factories under fixed names; a panel is built when its factory is called, not here.
void registerRankPanels() {
    auto& panels = RankListLayer::panels();
    panels.add("LayerActiveRanking", [] { return core::RefPtr<engine::Node>(LayerActiveRanking::create()); });
    panels.add("LayerVictoryRanking", [] { return core::RefPtr<engine::Node>(LayerVictoryRanking::create()); });
    panels.add("LayerWealthRanking", [] { return core::RefPtr<engine::Node>(LayerWealthRanking::create()); });
}

// Builds the empty panel at the visible screen size; rows come later with the reply.
void LayerRanking::init() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    setContentSize(screen);
    _root = engine::layout::LayoutLoader::addLayout(this, infoOf(_kind).layout, screen).get();
    _list = seekWidget<engine::ui::ListView>(_root, "listviewRanking");
    // The layout's first row is the template for later rows, so it must be taken as the model
    // before the list is emptied. A layout without one sets no model.
    if (engine::ui::Widget* model = _list->getItem(0)) _list->setItemModel(model);
    _list->removeAllItems();
    _list->addEventListener([this](core::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM) refreshRankingList();
    });
}

void LayerRanking::onEnter() {
    engine::Layer::onEnter();
    core::WeakRef<LayerRanking> self(this);
    sendRankingRequest([self](bool ok, const core::Value& data) {
        // A reply after the panel has gone is dropped; the store is not written.
        if (auto panel = self.lock()) panel->handleRequestRankingInfo(ok, data.json());
    });
}

// Accepts a reply only with Records present and a non-empty MySelf object. Otherwise the panel
// stays as it was, and a message is toasted if the reply is at least a JSON object.
void LayerRanking::handleRequestRankingInfo(bool ok, const core::Json& reply) {
    const core::Json& self = core::member(reply, "MySelf");
    if (!replySucceeded(ok, reply) || core::isAbsent(core::member(reply, "Records")) || !self.is_object() ||
        self.empty()) {
        if (reply.is_object()) toastReplyMessage(reply, "");
        return;
    }
    // The store has to be written before the own-rank row is created, since that row reads its
    // status text from there while it is being built. The kept copy serves paging, which _stored
    // unlocks.
    _reply = reply;
    _stored = true;
    *theHallDataMgr->rankActiveList = reply;
    _self = NodeSelfRankItem::create(_kind);
    // The placeholder only lends its position, rotation and visibility, then makes way for the
    // real row. A layout without it leaves the row at its default place.
    if (auto* place = seekOptionalWidget<engine::Node>(_root, "nodeSelfItem")) {
        _self->setPosition(place->getPosition());
        _self->setRotation(place->getRotation());
        _self->setVisible(place->isVisible());
        place->removeFromParent();
    }
    _root->addChild(_self, 0);
    _self->updateInfo();
    updateRankingList();
}

// Adds the first rows, from index 0 up to the number the paging object answers. Records that are
// not an array count as zero.
void LayerRanking::updateRankingList() {
    const core::Json& records = core::member(_reply, "Records");
    const int count = records.is_array() ? static_cast<int>(records.size()) : 0;
    const int shown = _paging.updateRankingList(count);
    for (int i = 0; i < shown; ++i) addRankItem(records[static_cast<size_t>(i)]);
}

void LayerRanking::refreshRankingList() {
    if (_stored) refreshActiveUserList();
}

// Takes the next page from the kept reply, given the server's TotalCount and the number of records
// held. The range is half open: from 5 to 10 adds records 5 to 9. No page means nothing is added.
void LayerRanking::refreshActiveUserList() {
    const core::Json& records = core::member(_reply, "Records");
    const int count = records.is_array() ? static_cast<int>(records.size()) : 0;
    auto page = _paging.refreshActiveUserList(static_cast<int>(core::jsonInt(core::member(_reply, "TotalCount"))), count);
    if (!page) return;
    for (int i = page->from; i < page->to; ++i) addRankItem(records[static_cast<size_t>(i)]);
    if (page->jumpPercent) {
        // The list is laid out with its new rows first, so that the percentage applies to the
        // grown height.
        _list->refreshView();
        _list->jumpToPercentVertical(*page->jumpPercent);
    }
}

// Appends a clone of the template and fetches it back as the last item to fill it. The labels are
// found by name, the value label by the panel's kind.
void LayerRanking::addRankItem(const core::Json& record) {
    _list->pushBackDefaultItem();
    engine::Node* row = _list->getItem(static_cast<int>(_list->getItemCount()) - 1);
    const core::Json& face = core::member(record, "FaceId");
    showFace(row, core::jsonInt(core::member(record, "CustomFaceId")), core::jsonInt(face));
    seekWidget<engine::ui::Text>(row, "textNickname")
        ->setString(theGameClientLibUtil->getShortName(core::jsonText(core::member(record, "Nickname")), 12, 12)
                        .value_or(""));
    seekWidget<engine::ui::Text>(row, infoOf(_kind).valueLabel)->setString(valueText(_kind, record));
    if (_kind == RankKind::OnlineTime) {
        seekWidget<engine::ui::Text>(row, "numPraise")->setString(std::to_string(core::jsonInt(core::member(record, "PraiseCount"))));
        const int64_t userId = core::jsonInt(core::member(record, "UserId"));
        // Both the button and the picture send the praise, so touch is switched on for the two of
        // them.
        for (const char* name : {"btnPraise", "imgPraise"}) {
            auto* w = seekWidget<engine::ui::Widget>(row, name);
            w->setTouchEnabled(true);
            w->addClickEventListener([this, userId, row](core::Ref*) { onBtnPraise(1, userId, row); });
        }
    }
    showRank(row, core::member(record, "Rank"));
}

// Sends a praise for the row's user. The row is held weakly as well as the panel, as either may be
// destroyed before the reply.
void LayerRanking::onBtnPraise(int64_t praiseType, int64_t userId, engine::Node* row) {
    core::WeakRef<engine::Node> rowRef(row);
    core::WeakRef<LayerRanking> self(this);
    theVexoApiRequest->requestUserPraise(userId, praiseType, [self, rowRef](bool ok, const core::Value& data) {
        auto panel = self.lock();
        auto praised = rowRef.lock();
        if (!panel || !praised) return;
        const core::Json& reply = data.json();
        if (replySucceeded(ok, reply)) {
            // The new count comes from the label itself: "7" becomes "8", and text that is no
            // whole number counts as 0 and becomes "1". The kept reply is not changed.
            auto* count = seekWidget<engine::ui::Text>(praised.get(), "numPraise");
            count->setString(std::to_string(core::parseWhole(count->getString()).value_or(0) + 1));
        } else {
            toastReplyMessage(reply, "");
        }
    });
}

}  // namespace hall::vexoPluginRank

/*
 * Loads a ranking, keeps its records and turns them into list rows page by page. The base class
 * owns the flow: onCreate prepares the layout, onEnter sends the request, handleRequestRankingInfo
 * checks and stores the answer, and reaching the bottom of the list adds further rows. The
 * subclasses supply the request and the value shown in a row, and the catch-fish one also loosens
 * the check and fixes the total. A registry maps panel names to the factories that build the
 * panels.
 */
#include "marlinor/Hall/Rank/RankPanels.h"

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Common/Utility.h"
#include "runtime/AppDelegateBase.h"

namespace marlinor::rank {

namespace {

template <class Panel>
core::RefPtr<Panel> makePanel() {
    // Two steps: the constructor only notes the layout path and kind, and onCreate then builds the
    // nodes. A panel made without onCreate would have no list to fill.
    auto panel = core::make<Panel>();
    static_cast<RankingPanel*>(panel.get())->onCreate();
    return panel;
}

// IsSuccess has to be the JSON boolean true; a 1 or the text "true" counts as failure.
bool succeeded(bool ok, const core::Json& reply) { return ok && core::member(reply, "IsSuccess") == core::Json(true); }

// Records that are a list of objects; anything else is no ranking at all.
bool readable(const core::Json& records) {
    if (!records.is_array()) return false;
    // An empty array passes, as a ranking without entries.
    for (const auto& r : records)
        if (!r.is_object()) return false;
    return true;
}

void toastMessage(const core::Json& reply) {
    const std::string message = core::jsonText(core::member(reply, "Message"));
    if (!message.empty()) hall::screenServices().toast(message);
}

}  // namespace

core::RefPtr<LayerActiveRanking> LayerActiveRanking::create() { return makePanel<LayerActiveRanking>(); }
core::RefPtr<LayerCatchFishRanking> LayerCatchFishRanking::create() { return makePanel<LayerCatchFishRanking>(); }
core::RefPtr<LayerVictoryRanking> LayerVictoryRanking::create() { return makePanel<LayerVictoryRanking>(); }

const RankPanelRegistry& rankPanels() {
    // Built once, at the first call. The keys are compared with the table's panelPath as plain
    // text, so renaming a class must not change its key.
    static const RankPanelRegistry panels = [] {
        RankPanelRegistry r;
        r.add("marlinor.Hall.Rank.LayerActiveRanking", [] { return core::RefPtr<RankingPanel>(LayerActiveRanking::create()); });
        r.add("marlinor.Hall.Rank.LayerCatchFishRanking",
              [] { return core::RefPtr<RankingPanel>(LayerCatchFishRanking::create()); });
        r.add("marlinor.Hall.Rank.LayerVictoryRanking",
              [] { return core::RefPtr<RankingPanel>(LayerVictoryRanking::create()); });
        return r;
    }();
    return panels;
}

void RankingPanel::onCreate() {
    auto root = engine::layout::LayoutLoader::createNode(_layout);
    addChild(root);
    _root = root.get();
    setContentSize(root->getContentSize());
    _list = Utility::seekChildByName<engine::ui::ListView>(_root, "listviewRanking");
    // The layout's first row serves as the template, so it is taken before the list is cleared.
    if (engine::ui::Widget* model = _list->getItem(0)) _list->setItemModel(model);
    _list->removeAllItems();
    _list->setScrollBarEnabled(false);
    _list->addEventListener([this](core::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM) refreshRankingList();
    });
}

void RankingPanel::onEnter() {
    engine::Layer::onEnter();
    // A panel that enters again with its ranking loaded keeps its rows. After a failed load
    // _loaded is still false, so entering again sends a new request.
    if (!_loaded) sendRequest();
}

void RankingPanel::onExit() { engine::Layer::onExit(); }

int RankingPanel::total(const core::Json& reply) const {
    return static_cast<int>(core::jsonInt(core::member(reply, "TotalCount")));
}

void RankingPanel::handleRequestRankingInfo(bool ok, const core::Json& reply) {
    const core::Json& records = core::member(reply, "Records");
    const core::Json& me = core::member(reply, "MySelf");
    const bool withSelf = me.is_object() && !me.empty();
    // A strict panel gives up if either Records or MySelf is missing, even on a successful answer.
    // The catch-fish panel goes on with whichever part is there and shows no message on failure.
    if (!succeeded(ok, reply) || (strictAnswer() && (core::isAbsent(records) || !withSelf))) {
        if (strictAnswer()) toastMessage(reply);
        return;
    }
    // One entry that is not an object rejects the whole answer, before the store or the panel has
    // been changed.
    if (!core::isAbsent(records) && !readable(records)) {
        GC_WARN("ranking {}: the answer's Records are no list of records; nothing shown", _kind);
        return;
    }
    // From here on scrolling may add rows; refreshRankingList ignores the list's events until
    // then.
    _loaded = true;
    *hall::theHallDataMgr->rankActiveList = reply;
    // The panel keeps its own copy for later pages, since the shared store is overwritten when
    // another ranking loads. Missing records become an empty list.
    _records = records.is_array() ? records : core::Json::array();
    _total = total(reply);
    if (withSelf) {
        auto row = Utility::replaceNodeByName(_root, "nodeSelfItem", 0,
                                              [this] { return core::RefPtr<engine::Node>(NodeSelfRankItem::create(_kind)); });
        _self = static_cast<NodeSelfRankItem*>(row.get());
        // Reads MySelf back from the store, so it has to follow the assignment to rankActiveList
        // above.
        _self->updateInfo();
    }
    updateRankingList();
}

void RankingPanel::updateRankingList() {
    // The paging object decides how many rows come first, given the number of records, and
    // remembers its position for the later pages.
    const int shown = _paging.updateRankingList(static_cast<int>(_records.size()));
    for (int i = 0; i < shown; ++i) addRankItem(_records[static_cast<size_t>(i)]);
}

void RankingPanel::refreshRankingList() {
    if (_loaded) refreshActiveUserList();
}

void RankingPanel::refreshActiveUserList() {
    auto page = _paging.refreshActiveUserList(_total, static_cast<int>(_records.size()));
    if (!page) return;
    // `to` is exclusive: a page from 5 to 10 adds the records with index 5 to 9.
    for (int i = page->from; i < page->to; ++i) addRankItem(_records[static_cast<size_t>(i)]);
    if (page->jumpPercent) {
        // Refreshed before the jump, so that the percentage applies to a list with the new rows
        // laid out.
        _list->refreshView();
        _list->jumpToPercentVertical(*page->jumpPercent);
    }
}

void RankingPanel::addRankItem(const core::Json& record) {
    _list->pushBackDefaultItem();
    // The row just added is the last one, hence count - 1.
    engine::Node* row = _list->getItem(static_cast<int>(_list->getItemCount()) - 1);
    // FaceId may come as a number or as text; text that is no whole number gives face 0.
    const core::Json& face = core::member(record, "FaceId");
    Utility::seekChildByName<engine::ui::ImageView>(row, "imgFace")
        ->loadTexture(runtime::theAppDelegateBase->loadFace(core::jsonInt(core::member(record, "CustomFaceId")),
                                                            face.is_string() ? core::parseWhole(face.get<std::string>()).value_or(0)
                                                                             : core::jsonInt(face)));
    Utility::seekChildByName<engine::ui::Text>(row, "textNickname")
        ->setString(hall::theGameClientLibUtil->getShortName(core::jsonText(core::member(record, "Nickname")), 12, 12)
                        .value_or(""));
    fillValue(row, record);
    showRank(row, core::jsonInt(core::member(record, "Rank")));
}

void RankingPanel::onBtnPraise(int64_t praiseType, int64_t userId, engine::Node* row) {
    // The row is held weakly, because switching tabs can remove the panel while the request is
    // under way.
    core::WeakRef<engine::Node> rowRef(row);
    hall::theVexoApiRequest->requestUserPraise(userId, praiseType, [rowRef](bool ok, const core::Value& data) {
        auto praised = rowRef.lock();
        if (!praised) return;  // the panel has gone
        const core::Json& reply = data.json();
        if (succeeded(ok, reply)) {
            auto* count = Utility::seekChildByName<engine::ui::Text>(praised.get(), "numPraise");
            // Counts up from the label's own text and does not reload the ranking: "12" becomes
            // "13", and text that is no number becomes "1".
            count->setString(std::to_string(core::parseWhole(count->getString()).value_or(0) + 1));
        } else {
            toastMessage(reply);
        }
    });
}

// ---- the three panels ----

void LayerActiveRanking::sendRequest() {
    auto self = weakSelf();
    hall::theVexoApiRequest->requestUserEnliven([self](bool ok, const core::Value& data) {
        if (auto panel = self.lock()) panel->handleRequestRankingInfo(ok, data.json());
    });
}

void LayerActiveRanking::fillValue(engine::Node* row, const core::Json& record) {
    Utility::seekChildByName<engine::ui::Text>(row, "textOnline")
        ->setString(TimeHelper::convertSecToDateString(static_cast<double>(core::jsonInt(core::member(record, "OnlineDuration")))));
    Utility::seekChildByName<engine::ui::Text>(row, "numPraise")
        ->setString(std::to_string(core::jsonInt(core::member(record, "PraiseCount"))));
    const int64_t userId = core::jsonInt(core::member(record, "UserId"));
    // The button and the picture both send the same praise. The plain row pointer is held by
    // handlers on the row's own children.
    for (const char* name : {"btnPraise", "imgPraise"}) {
        Utility::seekChildByName<engine::ui::Widget>(row, name)->setTouchEnabled(true);
        Utility::addClickEventForChild(row, name, [this, userId, row] { onBtnPraise(1, userId, row); });
    }
}

void LayerCatchFishRanking::sendRequest() {
    core::WeakRef<LayerCatchFishRanking> self(this);
    // The answer arrives as an event, not through a callback of the request, so the handler is
    // registered before the request is sent.
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_GET_RANK_DATA, this,
                                              [self](bool ok, const core::Value& reply) {
                                                  if (auto panel = self.lock()) panel->handleGetRankData(ok, reply.json());
                                              });
    // The request uses 6 for this ranking while the own row is built with kCatchFish, 8; the two
    // numbers are not interchangeable.
    theSunvaleApiEventMgr->requstGetRankData(core::Value(int64_t{kRankingKind}));
}

void LayerCatchFishRanking::onExit() {
    // Also runs for a panel that was already loaded and registered nothing on this entry.
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_GET_RANK_DATA, this);
    RankingPanel::onExit();
}

void LayerCatchFishRanking::fillValue(engine::Node* row, const core::Json& record) {
    showScore(Utility::seekChildByName(row, "nodeAmount"), core::jsonInt(core::member(record, "Score")));
}

void LayerVictoryRanking::sendRequest() {
    auto self = weakSelf();
    hall::theVexoApiRequest->requestGameWinRound([self](bool ok, const core::Value& data) {
        if (auto panel = self.lock()) panel->handleRequestRankingInfo(ok, data.json());
    });
}

// Only the rounds won are filled here; face, nickname and rank are common to all panels and set in
// addRankItem.
void LayerVictoryRanking::fillValue(engine::Node* row, const core::Json& record) {
    Utility::seekChildByName<engine::ui::Text>(row, "textWinRound")
        ->setString(std::to_string(core::jsonInt(core::member(record, "WinRoundCount"))) + "局");
}

}  // namespace marlinor::rank

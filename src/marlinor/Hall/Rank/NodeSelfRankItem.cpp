/*
 * Shows the player's own ranking entry and sends the requests to join or leave the ranking. init
 * builds the row for one kind and updateInfo fills it from storedSelf, so the ranking must be in
 * the data store before updateInfo runs. A click flips the buttons, queues the status asked for
 * and sends the request; the answer returns through the event handler that onEnter registers and
 * onExit removes. showRank and showScore work only on the node they are given, so listed rows use
 * them as well.
 */
#include "marlinor/Hall/Rank/NodeSelfRankItem.h"

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Rank/RankRules.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"

namespace marlinor::rank {

namespace {

constexpr const char* kYiUnit = "marlinor/hall/images/Rank/yi.png";
constexpr const char* kWinStatus = "marlinor/hall/images/Rank/WinNum2.png";
constexpr double kCharWidth = 18;

}  // namespace

core::Json& storedSelf() {
    static core::Json none;
    core::Json& list = *hall::theHallDataMgr->rankActiveList;
    // Tested through member first, because operator[] on an object without the key would insert a
    // null MySelf into the store.
    if (!list.is_object() || !core::member(list, "MySelf").is_object()) {
        // Emptied on each such call, so nothing written to the placeholder by an earlier caller is
        // read as the player's data. Callers tell the placeholder from a real entry by its being
        // empty.
        none = core::Json::object();
        return none;
    }
    return list["MySelf"];
}

bool showRank(engine::Node* row, int64_t rank) {
    auto* number = Utility::seekChildByName<engine::ui::Text>(row, "numRank");
    auto* medal = Utility::seekChildByName<engine::ui::ImageView>(row, "imgMedal");
    // Both widgets are set for every rank: rank 2 hides the number and loads "2.png", rank 4 hides
    // the medal and shows "4", and rank 0 hides both.
    number->setVisible(rank > 3);
    medal->setVisible(rank >= 1 && rank <= 3);
    if (rank > 3) number->setString(std::to_string(rank));
    if (rank >= 1 && rank <= 3) medal->loadTexture("marlinor/hall/images/Rank/" + std::to_string(rank) + ".png");
    return rank >= 1;
}

// Expects a box still at its layout size: the width is adjusted from the current one, and the unit
// picture may be taken out for good.
void showScore(engine::Node* box, int64_t score) {
    const Score s = scoreOf(score);
    // A digit atlas: its "/" cell pictures the decimal point.
    Utility::setLabelText(Utility::seekChildByName(box, "numScore"), s.text);
    auto* unit = Utility::seekChildByName<engine::ui::ImageView>(box, "imgUnit");
    engine::Size size = box->getContentSize();
    // The layout's width already allows for one character, so only the others add to it: "2/5" has
    // three characters and widens the box by 2 * 18 = 36.
    size.width += kCharWidth * (static_cast<double>(s.text.size()) - 1);
    if (s.unit == Score::Unit::None) {
        // The picture's width is read before the picture is removed. For ten-thousands neither
        // branch runs and the layout's own unit picture stays.
        size.width -= unit->getContentSize().width;
        unit->removeFromParent();
    } else if (s.unit == Score::Unit::HundredMillion) {
        unit->loadTexture(kYiUnit);
    }
    box->setContentSize(size);
}

core::RefPtr<NodeSelfRankItem> NodeSelfRankItem::create(int kind) {
    auto item = core::make<NodeSelfRankItem>();
    item->init(kind);
    return item;
}

void NodeSelfRankItem::init(int kind) {
    setName("NodeSelfRankItem");
    _rankingIndex = kind;
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root);
    _root = root.get();
    setContentSize(_root->getContentSize());
    _join = Utility::seekChildByName<engine::ui::Widget>(_root, "btnJoin");
    _leave = Utility::seekChildByName<engine::ui::Widget>(_root, "btnLeave");
    // The click handlers may hold a plain `this`: they belong to buttons inside this node's own
    // tree.
    Utility::addClickEventForChild(_root, "btnJoin", [this] { onChangeEnterRank(true); });
    Utility::addClickEventForChild(_root, "btnLeave", [this] { onChangeEnterRank(false); });
    auto* strip = Utility::seekChildByName<engine::ui::ListView>(_root, "listStatus");
    if (kind == kVictory) {
        auto* image = Utility::seekChildByName<engine::ui::ImageView>(_root, "imgStatus");
        image->loadTexture(kWinStatus);
    }
    strip->setVisible(kind == kVictory);
    if (kind != kVictory) {
        // Without a status the nickname sits in the middle of the row.
        auto* name = Utility::seekChildByName(_root, "nodeName");
        auto* bg = Utility::seekChildByName(_root, "imgBg");
        name->setPositionY(bg->getPositionY());
    }
}

void NodeSelfRankItem::onEnter() {
    engine::Node::onEnter();
    // The handler holds the row weakly, so an answer that comes after the row is destroyed does
    // nothing.
    core::WeakRef<NodeSelfRankItem> self(this);
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_CHANGE_ENTER_RANK_STATUS, this,
                                              [self](bool ok, const core::Value& reply) {
                                                  if (auto row = self.lock())
                                                      row->handleRequestChangeEnterRankStatus(ok, reply.json());
                                              });
}

void NodeSelfRankItem::onExit() {
    // Pairs with the registration in onEnter, under the same event and owner.
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_CHANGE_ENTER_RANK_STATUS, this);
    engine::Node::onExit();
}

void NodeSelfRankItem::updateInfo() {
    const core::Json& me = storedSelf();
    // The face comes from the local player's data, while the nickname, rank and status come from
    // the stored ranking.
    Utility::seekChildByName<engine::ui::ImageView>(_root, "imgFace")
        ->loadTexture(runtime::theAppDelegateBase->loadFace(runtime::theMyself->GetCustomFace(),
                                                            runtime::theMyself->GetFaceId()));
    Utility::seekChildByName<engine::ui::Text>(_root, "textNickname")
        ->setString(hall::theGameClientLibUtil->getShortName(core::jsonText(core::member(me, "Nickname")), 12, 12)
                        .value_or(""));
    if (_rankingIndex == kVictory)
        Utility::seekChildByName<engine::ui::Text>(_root, "textStatus")
            ->setString(std::to_string(core::jsonInt(core::member(me, "WinRoundCount"))) + "局");
    auto* amount = Utility::seekChildByName(_root, "nodeAmount");
    amount->setVisible(_rankingIndex == kCatchFish);
    Utility::seekChildByName(_root, "imgWealth")->setVisible(_rankingIndex == kCatchFish);
    // Without a Score the amount box keeps its layout content; it is not filled with a zero.
    if (_rankingIndex == kCatchFish && !core::isAbsent(core::member(me, "Score")))
        showScore(amount, core::jsonInt(core::member(me, "Score")));
    const bool ranked = showRank(_root, core::jsonInt(core::member(me, "Rank")));
    Utility::seekChildByName(_root, "imgNotRank")->setVisible(!ranked);
    const core::Json& status = core::member(me, "RBStatus");
    // A missing status reads as -1, which matches neither 0 nor 1, so neither button shows. Status
    // 0 offers joining and 1 offers leaving.
    _join->setVisible(_rankingIndex != kCatchFish && core::jsonInt(status, -1) == 0);
    _leave->setVisible(_rankingIndex != kCatchFish && core::jsonInt(status, -1) == 1);
}

void NodeSelfRankItem::showButtons(bool joined) {
    _join->setVisible(!joined);
    _leave->setVisible(joined);
}

void NodeSelfRankItem::onChangeEnterRank(bool join) {
    if (_rankingIndex == kCatchFish) return;
    // The buttons change at once, before the server has answered.
    showButtons(join);
    const int status = join ? 1 : 0;
    // Queued before the request goes out, so that even an answer delivered during the call finds
    // its entry.
    _sent.push_back(status);
    theSunvaleApiEventMgr->requestChangeEnterRankStatus(core::Value(int64_t{status}), core::Value(int64_t{_rankingIndex}));
}

void NodeSelfRankItem::handleRequestChangeEnterRankStatus(bool ok, const core::Json& reply) {
    if (_sent.empty()) return;  // no request of this row is waiting
    const int asked = _sent.front();
    // Taken off before the result is looked at, so a refused request uses up its entry too. With
    // join then leave queued as 1, 0, a failed join removes the 1 and the next answer is matched
    // with 0.
    _sent.pop_front();
    const std::string message = core::jsonText(core::member(reply, "Message"));
    if (ok && core::member(reply, "IsSuccess") == core::Json(true)) {
        hall::screenServices().toast(message.empty() ? std::string(hall::ClientString::STRING_RANK_EDIT_STATUS_SUCCESS)
                                                     : message);
        core::Json& me = storedSelf();
        // An empty object is storedSelf's placeholder (or an entry with no data), and there is no
        // status to keep up to date in it.
        if (!me.empty()) me["RBStatus"] = asked;
    } else {
        hall::screenServices().toast(message.empty() ? std::string(hall::ClientString::STRING_RANK_EDIT_STATUS_FAILED)
                                                     : message);
    }
}

}  // namespace marlinor::rank

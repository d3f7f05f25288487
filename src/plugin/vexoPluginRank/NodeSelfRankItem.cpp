/*
 * Shows the user's own record and lets them enter or leave the ranking. The record is not held
 * here: it is looked up in the store on each use, so the panel must store its reply before it
 * creates this row. A tap swaps the two buttons at once and sends the request; the reply then
 * either updates the stored status or puts the buttons back.
 */
#include "plugin/vexoPluginRank/NodeSelfRankItem.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/account/RankEditProclaimLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"
#include "runtime/Myself.h"

namespace hall::vexoPluginRank {

using engine::layout::seekWidget;

namespace {

// Gives a reference into the store, so a change through it is seen by later readers. The fallback
// is emptied on each call, so nothing written to it lasts.
core::Json& mySelf() {
    // Without a stored own record the row reads and changes an empty one.
    static core::Json none;
    core::Json& list = *theHallDataMgr->rankActiveList;
    if (!list.is_object() || !core::member(list, "MySelf").is_object()) {
        none = core::Json::object();
        return none;
    }
    return list["MySelf"];
}

}  // namespace

core::RefPtr<NodeSelfRankItem> NodeSelfRankItem::create(RankKind kind) {
    auto item = core::make<NodeSelfRankItem>();
    item->init(kind);
    return item;
}

// Loads the layout and fills what depends on the kind alone, plus the value text from the stored
// record. The rest waits for updateInfo.
void NodeSelfRankItem::init(RankKind kind) {
    _kind = kind;
    _root = engine::layout::LayoutLoader::addLayout(this, kLayout, engine::Size{900, 100}).get();
    setContentSize(_root->getContentSize());
    _enter = seekWidget<engine::ui::Widget>(_root, "btnEnterRank");
    _exit = seekWidget<engine::ui::Widget>(_root, "btnExitRank");
    _enter->addClickEventListener([this](core::Ref*) { onChangeEnterRank(true); });
    _exit->addClickEventListener([this](core::Ref*) { onChangeEnterRank(false); });
    seekWidget<engine::ui::Widget>(_root, "btnModifyProclaim")->addClickEventListener([this](core::Ref*) {
        onBtnModifyProclaim();
    });
    seekWidget<engine::ui::ImageView>(_root, "imgStatus")->loadTexture(infoOf(kind).statusIcon);
    seekWidget<engine::ui::Text>(_root, "textStatus")->setString(valueText(kind, mySelf()));
}

// Fills the row from two sources: the face comes from the logged-in user's runtime data, the
// nickname, rank and status from the stored record.
void NodeSelfRankItem::updateInfo() {
    const core::Json& me = mySelf();
    showFace(_root, runtime::theMyself->GetCustomFace(), runtime::theMyself->GetFaceId());
    seekWidget<engine::ui::Text>(_root, "textNickname")
        ->setString(theGameClientLibUtil->getShortName(core::jsonText(core::member(me, "Nickname")), 12, 12).value_or(""));
    auto* strip = seekWidget<engine::ui::ListView>(_root, "listviewStatus");
    auto* icon = seekWidget<engine::ui::ImageView>(strip, "imgStatus");
    icon->ignoreContentAdaptWithSize(true);
    strip->setScrollBarEnabled(false);
    strip->setVisible(_kind != RankKind::OnlineTime);
    strip->refreshView();
    const bool ranked = showRank(_root, core::member(me, "Rank"));
    // The not-ranked mark is the exact opposite of a rank of 1 or more.
    seekWidget<engine::Node>(_root, "imgFailed")->setVisible(!ranked);
    showStatusButtons(core::member(me, "RBStatus"));
}

void NodeSelfRankItem::showStatusButtons(const core::Json& status) {
    // A missing or non-numeric status becomes -1, which matches neither button and hides both.
    const int64_t s = status.is_number() ? core::jsonInt(status) : -1;
    _enter->setVisible(s == 0);
    _exit->setVisible(s == 1);
}

// Swaps the buttons before the server has answered and sets _pending first, so the reply is known
// to belong to a tap. The kind travels as its enum number: entering the wealth ranking sends 7 and
// 1, leaving it 7 and 0.
void NodeSelfRankItem::onChangeEnterRank(bool enter) {
    _exit->setVisible(enter);
    _enter->setVisible(!enter);
    _pending = true;
    core::WeakRef<NodeSelfRankItem> self(this);
    theVexoApiRequest->requireEditRBStatus(core::Value(static_cast<int64_t>(_kind)), core::Value(int64_t{enter ? 1 : 0}),
                                           [self](bool ok, const core::Value& data) {
                                               if (auto item = self.lock()) item->onEditRBStatusCallback(ok, data.json());
                                           });
}

// Settles the tap. The buttons already show the wanted state, so success changes just the record.
void NodeSelfRankItem::onEditRBStatusCallback(bool ok, const core::Json& reply) {
    core::Json& me = mySelf();
    if (replySucceeded(ok, reply)) {
        ToastLayer::show(replyMessageOr(reply, ClientString::STRING_RANK_EDIT_STATUS_SUCCESS));
        // The status is flipped: 0 becomes 1, and 1 or a missing value becomes 0. An empty record
        // is left alone, as it is the fallback or holds no user data.
        if (_pending && !me.empty()) me["RBStatus"] = core::jsonInt(core::member(me, "RBStatus"), -1) == 0 ? 1 : 0;
    } else {
        ToastLayer::show(replyMessageOr(reply, ClientString::STRING_RANK_EDIT_STATUS_FAILED));
        // The buttons go back to the status the store still holds, so the row
        // never offers to leave a ranking the user is not in.
        if (_pending) showStatusButtons(core::member(me, "RBStatus"));
    }
    _pending = false;
}

void NodeSelfRankItem::onBtnModifyProclaim() { showOnRunningScene(RankEditProclaimLayer::create()); }

}  // namespace hall::vexoPluginRank

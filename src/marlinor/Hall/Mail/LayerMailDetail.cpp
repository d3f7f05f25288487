/*
 * Shows one mail with its text and attachment cells, and lets the player receive the attachment.
 * open() passes the mail through initData to initUI, which ends by calling buildAttachment; that
 * method can run again to redraw the cells as received. The _received flag decides what the button
 * does: receive while it is false, close once it is true. Closing triggers an event by which the
 * mail list refreshes itself.
 */
#include "marlinor/Hall/Mail/LayerMailDetail.h"

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Text.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/Utility.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"

namespace marlinor {

using engine::ui::Text;
namespace E = hall::HallEventType;

// Has the form attachmentCells expects of its icon callback, and turns the pair from Utility into
// a RewardIcon.
hall::RewardIcon lobbyRewardIcon(int64_t kind, int64_t itemId, const std::optional<std::string>& name) {
    auto [icon, shown] = Utility::getRewardIconPathAndName(static_cast<int>(kind), itemId, name);
    return {icon, shown};
}

std::vector<RewardEntry> mailRewardEntries(const hall::RewardList& list) {
    std::vector<RewardEntry> entries;
    for (const hall::RewardEntry& e : list) entries.push_back({e.img, e.name, e.wealth});
    return entries;
}

// Dots in the converted number become slashes, and a dot is put in front afterwards so that it is
// not replaced: a converted value of 1.5 gives ".1/5".
std::string mailAmountText(int64_t count) {
    return "." + core::replaceAll(hall::theGameClientLibUtil->wealthConvertion(count).value, ".", "/");
}

// Returns null when no scene is running. Otherwise the scene owns the dialog, so the returned
// pointer is valid only while the dialog stays in it.
LayerMailDetail* LayerMailDetail::open(const core::Json& mail) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto detail = LayerBase::create<LayerMailDetail>({core::Value(std::make_shared<const core::Json>(mail))});
    scene->addChild(detail.get());
    detail->show();
    return detail.get();
}

void LayerMailDetail::initData(const core::Args& args) {
    const core::Json& mail = core::arg(args, 0).json();
    // Anything but an object is replaced by an empty one, so the later lookups have an object to
    // work on.
    _mail = mail.is_object() ? mail : core::Json::object();
}

void LayerMailDetail::initUI(const core::Args&) {
    Node* root = getRootNode();
    _panelContent = Utility::seekChildByName(root, "panelContent");
    // A touch beside the panel first closes an attachment's details shown by a tap.
    closeOnTouchOutside(
        _panelContent,
        [this](engine::Touch*, bool outside) {
            // The first outside touch after a tap on an icon hides the details and returns false;
            // the flag is then clear, so the next one returns true.
            if (!outside || !_infoByTap) return true;
            _infoByTap = false;
            _panelItemInfo->setVisible(false);
            return false;
        },
        [this] { close(); });
    Utility::seekChildByName<Text>(_panelContent, "textTitle")
        ->setString(hall::theGameClientLibUtil->getShortName(core::jsonText(core::member(_mail, "Title")), 32, 30).value_or(""));
    Utility::seekChildByName<Text>(_panelContent, "textTime")
        ->setString(core::Clock::localText(core::jsonInt(core::member(_mail, "CreateTime")), "%m/%d %H:%M"));
    _scrollBody = Utility::seekChildByName<engine::ui::ScrollView>(_panelContent, "scrollBody");
    Utility::seekChildByName<Text>(_scrollBody, "textBody")->setString(core::jsonText(core::member(_mail, "Body")));
    _panelAttachment = Utility::seekChildByName(_panelContent, "panelAttachment");
    auto* cell = Utility::seekChildByName<engine::ui::Widget>(_panelAttachment, "itemAttachment");
    // The cell is cloned before it is removed from the panel; buildAttachment makes the visible
    // cells from this clone.
    _cellTemplate = cell->clone();
    cell->removeFromParent();
    _receiveLabel = Utility::seekChildByName<engine::ui::ImageView>(_panelContent, "imgReceiveLabel");
    Utility::addClickEventForChild(_panelContent, "btnReceive", [this] { onReceiveBtnClick(); });
    _panelItemInfo = Utility::seekChildByName(root, "panelItemInfo");
    _panelItemInfo->setVisible(false);
    buildAttachment();
}

// Rebuilds the cells and the reward list from the mail, so both are cleared first and a second run
// adds no duplicates.
void LayerMailDetail::buildAttachment() {
    _panelAttachment->removeAllChildren();
    _rewards.clear();
    const core::Json& attachment = core::member(_mail, "Attachment");
    const bool acquired = core::jsonTruthy(core::member(attachment, "Acquired"));
    _cells = hall::mail::attachmentCells(attachment, lobbyRewardIcon);
    const engine::Size size = _cellTemplate->getContentSize();
    const engine::Size area = _panelAttachment->getContentSize();
    for (size_t i = 0; i < _cells.size(); ++i) {
        const hall::mail::AttachmentCell& c = _cells[i];
        auto node = _cellTemplate->clone();
        node->setVisible(true);
        const double column = static_cast<double>(i % kCellsPerLine), line = static_cast<double>(i / kCellsPerLine);
        // Places cells from the top left, by their centres. With cells of 100 by 80 in an area 200
        // high, the first is at (50, 160) and the first of the second line at (50, 80).
        node->setPosition({size.width * (column + 0.5), area.height - size.height * (line + 0.5)});
        auto* icon = Utility::seekChildByName<engine::ui::ImageView>(node.get(), "imgIcon");
        icon->loadTexture(c.icon.icon);
        if (c.opensInfo) {
            icon->setTouchEnabled(true);
            engine::Node* at = node.get();
            const int64_t itemId = c.itemId;
            icon->addClickEventListener([this, itemId, at](core::Ref*) { showItemInfo(itemId, at); });
        }
        const hall::WealthText amount = hall::theGameClientLibUtil->wealthConvertion(c.amount);
        Utility::setLabelText(Utility::seekChildByName(node.get(), "numAmount"), mailAmountText(c.amount));
        Utility::seekChildByName(node.get(), "imgWan")->setVisible(amount.unit == hall::GameClientLibUtil::UNIT_WAN);
        Utility::seekChildByName(node.get(), "imgYi")->setVisible(amount.unit == hall::GameClientLibUtil::UNIT_YI);
        Utility::seekChildByName(node.get(), "imgReceived")->setVisible(acquired || _received);
        // The same pass gathers the rewards that onMailIdReceive shows after a successful receive.
        _rewards.push_back({core::Value(c.amount), c.icon.icon, c.icon.name, false, std::nullopt, std::nullopt});
        _panelAttachment->addChild(node);
    }
    if (_cells.empty()) {
        _panelAttachment->setVisible(false);
        // Without attachments the body takes up extra height. The flag keeps a rebuild from adding
        // that height again.
        if (!_bodyGrown) {
            _bodyGrown = true;
            engine::Size body = _scrollBody->getContentSize();
            body.height += kTallerBody;
            _scrollBody->setContentSize(body);
        }
    } else {
        _panelAttachment->setVisible(true);
        if (!acquired && !_received) {
            _receiveLabel->loadTexture(kReceiveLabel);
            return;
        }
    }
    // Reached when there is nothing to receive, either because no cells exist or because they were
    // received already. Setting _received makes the button close the dialog.
    _receiveLabel->loadTexture(kConfirmLabel);
    _received = true;
}

void LayerMailDetail::onEnter() {
    LayerBase::onEnter();
    core::WeakRef<LayerMailDetail> self(this);
    // Marks the attachment received and redraws, which shows the received marks and changes the
    // button's label.
    Utility::registerHallEvent(E::EVENT_RECEIVE_REWARD_BTN_CLICK, this, [self](const core::Args&) {
        if (auto layer = self.lock()) {
            layer->_received = true;
            layer->buildAttachment();
        }
    });
    const core::Json& read = core::member(_mail, "Readed");
    // Only an explicit false sends the read request; a missing or non-boolean value sends none.
    if (read.is_boolean() && !read.get<bool>())
        hall::theVexoApiRequest->requestMailIdRead(core::Value(core::jsonInt(core::member(_mail, "Id"))));
}

void LayerMailDetail::onExit() {
    _cellTemplate = nullptr;
    LayerBase::onExit();
}

void LayerMailDetail::onReceiveBtnClick() {
    GameSoundMgr::playEffect(Utility::kClickSound);
    if (_received) {
        close();
        return;
    }
    // While an answer is awaited further taps do nothing, so one mail is not requested twice at a
    // time.
    if (_pending) return;
    _pending = true;
    hall::theVexoApiRequest->requestMailIdReceive(
        core::Value(core::jsonInt(core::member(_mail, "Id"))),
        hall::askerReply<bool, const core::Value&>(this, [this](bool ok, const core::Value& reply) { onMailIdReceive(ok, reply.json()); }));
}

void LayerMailDetail::onMailIdReceive(bool ok, const core::Json& reply) {
    // Cleared before the result is looked at, so the player can try again after a failure.
    _pending = false;
    const core::Json& success = core::member(reply, "IsSuccess");
    if (ok && success.is_boolean() && success.get<bool>()) {
        // The rewards are handed over before close(), since removal from the scene may end this
        // dialog and its _rewards.
        LayerShowReward::showRewards(mailRewardEntries(_rewards));
        close();
        return;
    }
    const std::string message = core::jsonText(core::member(reply, "Message"));
    hall::screenServices().toast(message.empty() ? std::string(hall::ClientString::STRING_GET_MAIL_ATTACH_FAILED) : message);
}

void LayerMailDetail::showItemInfo(int64_t itemId, engine::Node* cell) {
    GameSoundMgr::playEffect(Utility::kClickSound);
    _infoByTap = true;
    // Hidden first, so that an unknown item does not leave the previous item's details on screen.
    _panelItemInfo->setVisible(false);
    const runtime::ItemPrototype* item = runtime::theObjectMgr->FindItemPrototype(itemId);
    if (!item) return;
    Utility::seekChildByName<Text>(_panelItemInfo, "textItemName")->setString(item->name);
    Utility::seekChildByName<Text>(_panelItemInfo, "textItemInfo")->setString(item->intro);
    // The cell's position is relative to the attachment panel while the details panel has another
    // parent, so it is converted through world space.
    const engine::Vec2 world = _panelAttachment->convertToWorldSpace(cell->getPosition());
    _panelItemInfo->setPosition(_panelItemInfo->getParent()->convertToNodeSpace(world));
    _panelItemInfo->setVisible(true);
}

void LayerMailDetail::close() {
    // The event goes out before the removal, which may release the last reference to this dialog.
    Utility::triggerHallEvent(E::EVENT_MAIL_DETAIL_CLOSED);
    removeFromParent();
}

}  // namespace marlinor

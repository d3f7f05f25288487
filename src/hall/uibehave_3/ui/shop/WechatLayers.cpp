/*
 * Presents a payout link either as a scannable picture or as a share action. Both dialogs read the
 * checked link and the prize id from the same answer while being created, and both cope with an
 * empty link. The QR dialog paints the code over a placeholder of its layout and closes on a
 * touch. The tip dialog stays open until the share reports back, and announces its prize id from
 * onClose, so its ways of closing must go through that method.
 */
#include "hall/uibehave_3/ui/shop/WechatLayers.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/image/ImageSprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/webview/WebView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/QRImage.h"

namespace hall {

using engine::layout::seekWidget;
namespace E = HallEventType;

namespace {

// Gives back the node when it is shown and contains the point, otherwise null. A hidden or missing
// node never counts as hit.
engine::Node* inside(engine::Node* node, const engine::Vec2& at) {
    return node && node->isVisible() && node->getWorldBoundingBox().containsPoint(at) ? node : nullptr;
}

// The modules of a QR code drawn black on white, one pixel each side of a module's scale.
core::RefPtr<engine::Image> pictureOf(const runtime::QRImage& qr) {
    // side is in pixels while dark takes module coordinates, so whole-number division maps between
    // them: at scale 10 pixels 0 to 9 fall in module 0 and pixels 10 to 19 in module 1.
    const int side = qr.pixelSize();
    auto image = engine::Image::create(side, side);
    if (!image) return nullptr;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const uint8_t v = qr.dark(x / qr.scale(), y / qr.scale()) ? 0 : 255;
            image->setPixel(x, y, {v, v, v, 255});
        }
    return image;
}

}  // namespace

// ---- QR code ----

void WechatQRCodeLayer::onCreate(const core::Args& args) {
    const core::Json& answer = core::arg(args, 0).json();
    _url = payout::checkedLink(core::jsonText(core::member(answer, "RedirectUrl")));
    _id = core::jsonInt(core::member(answer, "PrizeTemplateId"));
    auto root = loadLayout(kLayout);
    _root = root.get();
    seekWidget<engine::ui::Widget>(_root, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    loadQRCode();
}

// Needs _url and _root, so onCreate calls it last. Where no code can be made, _code stays null and
// the placeholder remains as it is.
void WechatQRCodeLayer::loadQRCode() {
    auto* holder = seekWidget<engine::Node>(_root, "qr_img");
    core::RefPtr<runtime::QRImage> qr = _url.empty() ? nullptr : runtime::theAppDelegateBase->genQRCode(_url, kScale);
    if (!qr) return;  // the frame shows without a code
    auto sprite = engine::ImageSprite::createWithImage(pictureOf(*qr));
    if (!sprite) return;
    // The picture is stretched to the placeholder's size on screen, each axis by itself: a 330
    // pixel code in a 200 wide holder of scale 1 gets a factor of about 0.61. The test for
    // positive sizes avoids dividing by zero.
    const engine::Size want = holder->getContentSize() * holder->getScale();
    const engine::Size have = sprite->getContentSize();
    if (have.width > 0 && have.height > 0) sprite->setScale(want.width / have.width, want.height / have.height);
    // Anchor and position are copied from the placeholder and hold in its parent's coordinates, so
    // the sprite must be added to that same parent to cover it.
    sprite->setAnchorPoint(holder->getAnchorPoint());
    sprite->setPosition(holder->getPosition());
    sprite->setName("qr_code");
    holder->getParent()->addChild(sprite);
    _code = sprite.get();
}

// A finished touch closes the dialog wherever it lands, on the code as well.
void WechatQRCodeLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (touch) onClose();
}

void WechatQRCodeLayer::onClose() { closeOnce(_root, false); }

// ---- share tip ----

void WechatRedPacketTipLayer::onCreate(const core::Args& args) {
    const core::Json& answer = core::arg(args, 0).json();
    _url = payout::checkedLink(core::jsonText(core::member(answer, "RedirectUrl")));
    _id = core::jsonInt(core::member(answer, "PrizeTemplateId"));
    auto root = loadLayout(kLayout);
    _root = root.get();
    auto* yes = seekWidget<engine::ui::Widget>(_root, "yes_btn");
    auto* close = seekWidget<engine::ui::Widget>(_root, "close_btn");
    // Kept for onTouchEnded, which has to tell touches on these buttons from touches elsewhere.
    _yes = yes;
    _close = close;
    close->addClickEventListener([this](core::Ref*) { onClose(); });
    yes->addClickEventListener([this](core::Ref*) {
        theAudioMgr->playClick();
        // With no link there is nothing to share, but closing still goes through onClose, so the
        // reward is announced all the same.
        if (_url.empty()) {
            onClose();
            return;
        }
        // The share may report back after the dialog has gone, for example when it was closed by a
        // touch meanwhile; the weak reference makes that late call do nothing.
        core::WeakRef<WechatRedPacketTipLayer> self(this);
        payout::shareLink(_url, [self] {
            if (auto layer = self.lock()) layer->onClose();
        });
    });
}

void WechatRedPacketTipLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_root);
}

// Touches on the two buttons are left to their own listeners. Closing here on a touch of the yes
// button would end the dialog before the share has reported back.
void WechatRedPacketTipLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    const engine::Vec2 at = touch->getLocation();
    if (!inside(_yes, at) && !inside(_close, at)) onClose();
}

// The exchange sets _id to 0 before the event goes out, so a second close, even one made by a
// handler of this event, sends nothing: with id 57 the first call sends 57 and the next finds 0.
// An answer without a prize id sends no event.
void WechatRedPacketTipLayer::onClose() {
    // Every close, shared or not, tells the red-packet dialog to show the reward (once).
    if (_id != 0) theHallEventMgr->sendUiHandler(E::EVENT_RECEIVE_WECHAT_RED_PACKET, {core::Value(std::exchange(_id, 0))});
    closeOnce(_root);
}

}  // namespace hall

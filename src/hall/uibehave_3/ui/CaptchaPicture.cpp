/*
 * Shows a captcha picture from a server reply in the panel, at the placeholder's anchor and
 * position, and puts a waiting layer over that panel while asked to.
 */
#include "hall/uibehave_3/ui/CaptchaPicture.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/image/ImageSprite.h"
#include "hall/uibehave_3/ui/AccountInput.h"
#include "runtime/WaitingLayer.h"

namespace hall {

bool CaptchaPicture::showReply(bool ok, const core::Json& reply) {
    const std::string picture = core::jsonText(core::member(reply, "Base64Str"));
    // A failed reply, empty picture or undecodable one returns false before the old sprite is
    // touched, so the last picture stays.
    if (!account::replySucceeded(ok, reply) || picture.empty()) return false;
    auto sprite = engine::ImageSprite::createWithBase64(picture);
    if (!sprite) return false;
    sprite->setAnchorPoint(_placeholder->getAnchorPoint());
    sprite->setPosition(_placeholder->getPosition());
    if (_sprite) _sprite->removeFromParent();
    _sprite = sprite;
    _panel->addChild(sprite);
    return true;
}

void CaptchaPicture::showWaiting(bool show) {
    if (show) {
        // A second request to show keeps the first layer, so one removal is enough.
        if (_waiting) return;
        auto layer = runtime::WaitingLayer::create();
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setAnchorPoint({0, 0});
        layer->setPosition(_panel->convertToNodeSpace(engine::Director::getInstance()->getVisibleOrigin()));
        _panel->addChild(layer, 10);
        _waiting = layer;
        return;
    }
    if (_waiting) _waiting->removeFromParent();
    _waiting = nullptr;
}

}  // namespace hall

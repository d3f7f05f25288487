/*
 * Loads the head panel's layout and keeps it in step with the player's own data and with the
 * network lag. build() looks up the widgets once and starts the lag polling, and onEnter()
 * subscribes to the events that report changed user data or a downloaded face. Until updateInfo()
 * or an event supplies data, the nickname is empty and no face is drawn. Every face change goes
 * through setCustomFace(), which builds a masked sprite at the place of the hidden head_img
 * widget.
 */
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/lobby/HeadInfoLayer.h"

#include <fmt/format.h>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"

namespace hall {

using engine::layout::seekWidget;

// The widget pointers are null until build() has run, so a layer made without this function cannot
// take any of the update calls.
core::RefPtr<HeadInfoLayer> HeadInfoLayer::create() {
    auto layer = core::make<HeadInfoLayer>();
    layer->build();
    return layer;
}

void HeadInfoLayer::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    // The member pointers are plain ones: the nodes belong to the layer's tree from addChild on,
    // and the pointers are good only as long as that tree stands.
    _root = root.get();
    addChild(root);
    seekWidget<engine::Node>(_root, "head_sprite")->setVisible(false);
    seekWidget<engine::Node>(_root, "head_bg_img");
    _headImg = seekWidget<engine::ui::Widget>(_root, "head_img");
    // The widget itself is not shown. It marks the place of the face: setCustomFace reads its
    // position and its parent.
    _headImg->setVisible(false);
    _headImg->setTouchEnabled(true);
    _headImg->addClickEventListener([this](core::Ref*) { onHeadClick(); });
    _nickname = seekWidget<engine::ui::Text>(_root, "nickname_text");
    _nickname->setString("");
    auto* headBt = seekWidget<engine::ui::Widget>(_root, "head_bt");
    headBt->setTouchEnabled(true);
    headBt->addClickEventListener([this](core::Ref*) { onHeadClick(); });
    _pictureFrame = seekWidget<engine::ui::ImageView>(_root, "pictureframe");
    _wifiImg = seekWidget<engine::ui::ImageView>(_root, "wifi_img");
    _lagText = seekWidget<engine::ui::Text>(_root, "networklag_text");
    // The lag is polled even while the icon is hidden.
    const bool hidden = theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_WIFI_HIDE);
    _wifiImg->setVisible(!hidden);
    _lagText->setVisible(!hidden);
    // The repeated action below waits before it updates, so without this call the icon and label
    // would keep the layout's look for the first five seconds.
    updateNetworkLag();
    _lagText->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kLagSeconds), engine::CallFunc::create([this] { updateNetworkLag(); }))));
}

// Maps a lag to its look, with both ends of each range included: 0 gives the grey icon 4, 200 the
// green icon 1, 201 and 300 the yellow icon 2, and 301 the red icon 3. A negative lag matches no
// range and also ends at icon 3.
HeadInfoLayer::LagLook HeadInfoLayer::lagLook(int64_t lagMs) {
    if (lagMs == 0) return {4, 127, 127, 127};
    if (lagMs >= 1 && lagMs <= 200) return {1, 87, 252, 42};
    if (lagMs >= 201 && lagMs <= 300) return {2, 255, 248, 36};
    return {3, 251, 3, 15};
}

void HeadInfoLayer::updateNetworkLag() {
    const int64_t lag = runtime::thePlazaSession->GetNetworkLag();
    const LagLook look = lagLook(lag);
    const bool mobile = runtime::theAppDelegateBase->getNetWorkStatus() == runtime::AppDelegateBase::NETWORK_MOBILE;
    // A lag of 150 on a non-mobile network loads images/NetworkLag/wifi_1.png and labels it
    // "150ms" in green. Any status other than NETWORK_MOBILE takes the wifi pictures.
    _wifiImg->loadTexture(fmt::format("images/NetworkLag/{}_{}.png", mobile ? "mobile" : "wifi", look.icon));
    _lagText->setTextColor(engine::Color4B{look.r, look.g, look.b, 255});
    _lagText->setString(fmt::format("{}ms", lag));
}

void HeadInfoLayer::onEnter() {
    engine::Layer::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_USER_UPDATE, this,
                                       [this](const core::Args&) { onUserUpdate(); });
    // The event's first argument is the id of the downloaded face. It may be a face that is not
    // the player's, which setCustomFace sorts out.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_CUSTOM_FACE_DOWNLOADED, this,
                                       [this](const core::Args& v) { setCustomFace(core::arg(v, 0).toInt()); });
}

void HeadInfoLayer::updateInfo() {
    std::optional<std::string> shortName;
    shortName = theGameClientLibUtil->getShortName(runtime::theMyself->GetNickname(), 12, 12);
    // When no short form comes back, the full nickname is shown.
    _nickname->setString(shortName.value_or(runtime::theMyself->GetNickname()));
    setCustomFace(runtime::theMyself->GetCustomFace());
}

void HeadInfoLayer::useHeadPicture(int64_t itemId) {
    // The item id is the file name, so item 12 needs images/UserInfo3/12.png.
    _pictureFrame->loadTexture(fmt::format("images/UserInfo3/{}.png", itemId));
    _pictureFrame->setVisible(true);
}

// The frame is only hidden and keeps its texture; the next useHeadPicture loads a texture before
// showing it again.
void HeadInfoLayer::unUseHeadPicture() { _pictureFrame->setVisible(false); }

void HeadInfoLayer::setCustomFace(int64_t customFaceId) {
    // Faces with another id than the player's current one are dropped here. The calls from
    // updateInfo and onUserUpdate pass the current id itself and so get through.
    if (customFaceId != runtime::theMyself->GetCustomFace()) return;
    std::string path;
    path = runtime::theAppDelegateBase->loadFace(runtime::theMyself->GetCustomFace(), runtime::theMyself->GetFaceId());
    auto stencil = engine::Sprite::create("images/Face/mask.png");
    // The clipping node keeps its default position and goes into head_img's parent, so head_img's
    // coordinates can be used unchanged for both the stencil and the face.
    stencil->setPosition(_headImg->getPosition());
    auto clip = engine::ClippingNode::create(stencil);
    // The face shows only where the mask picture's alpha is above one half, which keeps the mask's
    // transparent corners out.
    clip->setAlphaThreshold(0.5);
    auto face = engine::Sprite::create(path);
    // The size is forced to 89 by 89, so a picture of any other size still fits the mask.
    face->setContentSize(engine::Size{89, 89});
    face->setPosition(_headImg->getPosition());
    clip->addChild(face);
    clip->setName("head_face_clip");
    (_headImg->getParent() ? _headImg->getParent() : _root)->addChild(clip, -1);
}

void HeadInfoLayer::onUserUpdate() {
    if (runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_NICKNAME))
        _nickname->setString(runtime::theMyself->GetNickname());
    // The picture is loaded from both the custom face id and the face id, so a change of either
    // one calls for a new face.
    if (runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_CUSTOMFACE) ||
        runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_FACE_ID))
        setCustomFace(runtime::theMyself->GetCustomFace());
}

void HeadInfoLayer::onHeadClick() {
    theAudioMgr->playClick();
    runtime::theAnalyticsMgr->LogEvent("head_img_clicked", "hall_scene");
    auto screen = screenRegistry().create(kUserInfoLayer);
    if (!screen) return;
    // The screen is added to the running scene, not to this panel, so it is not tied to the
    // panel's position or lifetime. With no scene running it is dropped.
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(screen);
}

}  // namespace hall

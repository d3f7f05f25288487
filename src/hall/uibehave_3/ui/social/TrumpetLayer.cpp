/*
 * Fits a banner to the screen's width and passes plaza messages to a HornMarquee, which does the
 * showing and queueing. create runs build, which makes the marquee, and onEnter then subscribes to
 * the messages, so the marquee exists before the first one arrives.
 */
#include "hall/uibehave_3/ui/social/TrumpetLayer.h"

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/social/PlazaMessageLayer.h"
#include "runtime/AnalyticsMgr.h"

namespace hall {

using engine::layout::seekWidget;

core::RefPtr<TrumpetLayer> TrumpetLayer::create() {
    auto layer = core::make<TrumpetLayer>();
    layer->build();
    return layer;
}

void TrumpetLayer::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The width is set before doLayout so that the children are placed for the new width; the
    // height stays as designed. On a screen 1000 wide the banner is about 646 wide.
    root->setContentSize({visible.width * kWidthOfScreen, root->getContentSize().height});
    engine::ui::Helper::doLayout(root.get());
    addChild(root);
    setContentSize(root->getContentSize());

    auto* area = seekWidget<engine::ui::Widget>(root.get(), "showPanel");
    area->setTouchEnabled(true);
    area->addClickEventListener([this](core::Ref*) { onTrumpetEditBtnClick(); });
    // The marquee works on nodes of the layout, so it is built after they are found. The inline
    // accessors in the class use it without a test and rely on create having run build.
    _marquee = std::make_unique<HornMarquee>(area, *seekWidget<engine::ui::Text>(area, "trumpet_context"));
    seekWidget<engine::ui::Button>(root.get(), "edit_btn")->addClickEventListener([this](core::Ref*) {
        onTrumpetEditBtnClick();
    });
}

void TrumpetLayer::onEnter() {
    engine::Layer::onEnter();
    // The event's arguments are read by position: message type, flag, then text.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, this, [this](const core::Args& v) {
        handlePlazaMessage(core::arg(v, 0).toInt(), core::arg(v, 1).toInt(), core::arg(v, 2).toText());
    });
}

void TrumpetLayer::handlePlazaMessage(int64_t msgType, int64_t msgFlag, const std::string& text) {
    _marquee->handlePlazaMessage(msgType, msgFlag, text);
}

void TrumpetLayer::onTrumpetEditBtnClick() {
    runtime::theAnalyticsMgr->LogEvent("trumpet_btn_clicked", "trump_layer", 0);
    // The dialog goes on the running scene and not into the banner, so it is not bound to the
    // banner's small area.
    showOnRunningScene(PlazaMessageLayer::create());
}

}  // namespace hall

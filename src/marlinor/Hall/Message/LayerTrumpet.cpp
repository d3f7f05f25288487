/*
 * Builds the banner from its layout and then feeds it from the hall's events. create runs build,
 * which sizes the layout, wires the taps and makes the marquee; onEnter then subscribes to plaza
 * messages and hands each one on to that marquee. build has to come first, since the message
 * handler and marquee() use _marquee without a check.
 */
#include "marlinor/Hall/Message/LayerTrumpet.h"

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Message/LayerTrumpetMessage.h"
#include "runtime/AnalyticsMgr.h"

namespace marlinor {

namespace E = hall::HallEventType;

core::RefPtr<LayerTrumpet> LayerTrumpet::create() {
    auto layer = core::make<LayerTrumpet>();
    layer->build();
    return layer;
}

void LayerTrumpet::build() {
    auto root = engine::layout::LayoutLoader::createNode(kCsbFile);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The width follows the screen and the height stays the layout's: a visible width of 1000
    // gives 645.7. The doLayout call after it fits the children to the new size.
    root->setContentSize({visible.width * kWidthOfScreen, root->getContentSize().height});
    engine::ui::Helper::doLayout(root.get());
    // The lobby's place for the banner is the middle of its top edge.
    root->setPosition(-root->getContentSize().width / 2, -root->getContentSize().height / 2);
    addChild(root);
    setContentSize(root->getContentSize());
    auto* panel = Utility::seekChildByName<engine::ui::Widget>(root.get(), "panelMessage");
    _marquee = std::make_unique<hall::HornMarquee>(panel, *Utility::seekChildByName<engine::ui::Text>(panel, "textMessage"));
    panel->setTouchEnabled(true);
    panel->addClickEventListener([this](core::Ref*) { openMessageDialog(); });
    Utility::addClickEventForChild(root.get(), "btnEdit", [this] { openMessageDialog(); });
}

void LayerTrumpet::onEnter() {
    engine::Layer::onEnter();
    // The handler holds the layer weakly, so a message that comes after the layer is gone does
    // nothing.
    core::WeakRef<LayerTrumpet> self(this);
    Utility::registerHallEvent(E::EVENT_PLAZA_MESSAGE, this, [self](const core::Args& v) {
        if (auto layer = self.lock())
            layer->_marquee->handlePlazaMessage(core::arg(v, 0).toInt(), core::arg(v, 1).toInt(), core::arg(v, 2).toText());
    });
}

void LayerTrumpet::openMessageDialog() {
    runtime::theAnalyticsMgr->LogEvent(std::string(hall::ANALYTICS_EVENT_ID_TRUMPET_BTN_CLICKED),
                                       kPage, 0);
    LayerTrumpetMessage::open();
}

}  // namespace marlinor

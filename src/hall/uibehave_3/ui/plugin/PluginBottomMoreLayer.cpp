/*
 * Lays the overflow buttons out in one horizontal row and sizes the background and scroll area to
 * them. create() stores the entries before build() runs, since build() reads them once and the row
 * is not rebuilt later. keepWithin() narrows and shifts the finished pop-up, so it comes after the
 * position is set. Once entered, the layer closes itself on the more-button event.
 */
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/plugin/PluginBottomMoreLayer.h"

#include <algorithm>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"

namespace hall {

using engine::layout::seekWidget;

core::RefPtr<PluginBottomMoreLayer> PluginBottomMoreLayer::create(std::vector<core::Json> entries, int sceneNumber) {
    auto layer = core::make<PluginBottomMoreLayer>();
    layer->_entries = std::move(entries);
    layer->_sceneNumber = sceneNumber;
    layer->build();
    return layer;
}

void PluginBottomMoreLayer::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root);
    _bg = seekWidget<engine::Node>(root.get(), "bg");
    _scrollView = seekWidget<engine::ui::ScrollView>(root.get(), "scrollView");
    _btnTemplate = seekWidget<engine::ui::Widget>(root.get(), "btn");
    _separatorTemplate = seekWidget<engine::ui::Widget>(root.get(), "seperator");
    // The members are owning pointers, so both templates outlive their removal from the tree and
    // can still be measured and cloned.
    _btnTemplate->removeFromParent();
    _separatorTemplate->removeFromParent();

    const double btnWidth = _btnTemplate->getContentSize().width;
    const double sepWidth = _separatorTemplate->getContentSize().width;
    const double y = _btnTemplate->getPositionY();
    double x = _btnTemplate->getPositionX() + 10;
    for (const core::Json& entry : _entries) {
        // Every entry passed the channel test in its bar; its isShowBtn() is asked again.
        auto button = PluginBtnLayer::createPassing(entry, _sceneNumber, false);
        // A refused entry is skipped before x moves, so it leaves no gap and no stray separator.
        if (!button) continue;
        if (_holders > 0) {
            auto separator = _separatorTemplate->clone();
            separator->setPosition(x, y);
            _scrollView->addChild(separator);
            x += sepWidth + 10;
        }
        auto holder = _btnTemplate->clone();
        holder->addChild(button);
        holder->setPosition(x, y);
        _scrollView->addChild(holder);
        x += btnWidth + 10;
        ++_holders;
    }
    // Three holders, a button 100 wide and a separator 4 wide give 3 * 120 + 2 * 4 + 25 = 393.
    const double k = static_cast<double>(_holders);
    // With no holder the formula would give a width below zero; the empty row
    // shows no background.
    const double width = _holders == 0 ? 0 : k * (btnWidth + 20) + std::max(0.0, k - 1) * sepWidth + 25;
    // The frame and the scroll area both take that width, so every holder shows.
    _bg->setContentSize(engine::Size{width, _bg->getContentSize().height});
    _scrollView->setContentSize(engine::Size{width, _scrollView->getContentSize().height});
    _bg->setVisible(_holders > 0);
}

void PluginBottomMoreLayer::keepWithin(double left, double right) {
    const double row = _bg->getContentSize().width;
    // A row of 600 within [0, 480] becomes a frame 480 wide over an inner container of 600; both
    // clamp bounds are then left, so the pop-up starts at 0.
    const double width = std::min(row, right - left);
    if (width < row) {
        _bg->setContentSize(engine::Size{width, _bg->getContentSize().height});
        _scrollView->setContentSize(engine::Size{width, _scrollView->getContentSize().height});
        _scrollView->setInnerContainerSize(engine::Size{row, _scrollView->getContentSize().height});
    }
    setPositionX(std::clamp(getPositionX(), left, right - width));
}

void PluginBottomMoreLayer::onEnter() {
    engine::Layer::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK, this,
                                       [this](const core::Args&) { onClose(); });
}

void PluginBottomMoreLayer::onClose() {
    // The parent may hold the last reference; keep holds the layer alive until removeFromParent()
    // has returned.
    core::RefPtr<PluginBottomMoreLayer> keep(this);
    removeFromParent();
}

}  // namespace hall

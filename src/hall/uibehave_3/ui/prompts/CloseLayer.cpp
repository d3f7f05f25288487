/*
 * Wires the quit prompt's buttons to two outcomes: close and cancel share one handler that ends
 * only the dialog, while ok ends the whole process. The background node found at creation is what
 * both the entrance and the closing call work on.
 */
#include "hall/uibehave_3/ui/prompts/CloseLayer.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"

namespace hall {

using engine::layout::seekWidget;

void CloseLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    // Kept for onEnter and onCloseBtnClick. It is a raw pointer without ownership, valid only
    // while the loaded tree lives.
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    // None of the buttons plays a click sound.
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onCloseBtnClick(); });
    seekWidget<engine::ui::Button>(_bg, "cancel_btn")->addClickEventListener([this](core::Ref*) { onCloseBtnClick(); });
    seekWidget<engine::ui::Button>(_bg, "ok_btn")->addClickEventListener([this](core::Ref*) { onOkBtnClick(); });
}

void CloseLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void CloseLayer::onCloseBtnClick() { closeOnce(_bg, false); }

void CloseLayer::onOkBtnClick() {
    engine::UserDefault::getInstance()->flush();
    engine::Application::getInstance()->exitProcess(0);
}

}  // namespace hall

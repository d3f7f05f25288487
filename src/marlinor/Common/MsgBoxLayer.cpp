/*
 * Shows one themed message box at a time, guarded by a count that the boxes share. showMsgBox
 * refuses while the count is not zero; otherwise it builds the box, wires its buttons, shows it
 * and raises the count. The count falls again when the box finishes hiding, leaves the scene or is
 * destroyed, whichever comes first. The tips are fixed texts whose Yes button starts a shop, VIP
 * or exit action.
 */
#include "marlinor/Common/MsgBoxLayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

namespace {
int& count() {
    static int open = 0;
    return open;
}
}  // namespace

std::string MsgBoxLayer::layoutFor(int type) {
    return "marlinor/game/ui/layer/msg_box_layer_" + std::to_string(type) + ".csb";
}

int MsgBoxLayer::openCount() { return count(); }

MsgBoxLayer::MsgBoxLayer(int type) : LayerBase({layoutFor(type), {0, 0, 0, 0}, false}) {}

MsgBoxLayer::~MsgBoxLayer() { releaseOpenCount(); }

// Can run several times for one box; _counted lets only the first call lower the count, so a box
// never gives back another's place.
void MsgBoxLayer::releaseOpenCount() {
    if (!_counted) return;
    _counted = false;
    if (count() > 0) --count();
}

void MsgBoxLayer::onExit() {
    LayerBase::onExit();
    releaseOpenCount();
}

void MsgBoxLayer::onHideEnd() {
    // Leaving the parent can drop the last reference, so this one keeps the object alive until the
    // count is released.
    core::RefPtr<MsgBoxLayer> keep(this);
    removeFromParent();
    releaseOpenCount();
}

MsgBoxLayer* MsgBoxLayer::showMsgBox(int type, const std::string& text, Callback onYes, Callback onNo) {
    if (count() != 0) return nullptr;
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto box = LayerBase::create<MsgBoxLayer>({}, type);
    scene->addChild(box.get(), 100);
    box->getTouchListener()->setSwallowTouches(true);
    core::WeakRef<MsgBoxLayer> weak(box.get());
    auto* root = box->getRootNode();
    auto* btnNo = Utility::seekOptionalChildByName<engine::ui::Widget>(root, "btn_no");  // one-button boxes have none
    if (btnNo)
        btnNo->addClickEventListener([weak](core::Ref*) {
            if (auto b = weak.lock()) b->hide();
        });
    if (auto* msg = Utility::seekChildByName<engine::ui::Text>(root, "text_msg")) msg->setString(text);
    if (auto* yes = Utility::seekChildByName<engine::ui::Widget>(root, "btn_yes"))
        yes->addClickEventListener([weak, onYes](core::Ref*) {
            // Locked before the callback, which may replace the scene, so the box still exists
            // when hide is called.
            auto b = weak.lock();
            if (onYes) onYes();
            if (b) b->hide();
        });
    // Given a No callback, the close button counts as No too.
    if (btnNo && onNo) {
        auto noThenHide = [weak, onNo](core::Ref*) {
            auto b = weak.lock();
            onNo();
            if (b) b->hide();
        };
        btnNo->addClickEventListener(noThenHide);
        if (box->_btnClose) box->_btnClose->addClickEventListener(noThenHide);
    }
    box->show();
    box->_counted = true;
    ++count();
    return box.get();
}

void MsgBoxLayer::showVipFrozenTip() {
    showMsgBox(TYPE_YES_AND_NO, "因您长期未获得贵族点，贵族特权暂被冻结，充值任意金额后即可解冻。",
               [] { runLobbyAction(kShowShopPage, {1}); });
}

void MsgBoxLayer::showVipThawTip() {
    showMsgBox(TYPE_YES_AND_NO, "您的贵族特权已解冻，点击确定打开贵族界面查看您的特权。",
               [] { runLobbyAction(kShowVipLayer); });
}

void MsgBoxLayer::showCloseGameTip() {
    showMsgBox(TYPE_YES_ONLY, "发现新版本，请关闭应用后重新启动。",
               [] { engine::Application::getInstance()->exitProcess(0); });
}

}  // namespace marlinor

#include "plugin/vexoPluginNewContact/NewContactBtnLayer.h"

#include <ctime>

#include "core/Log.h"
#include "engine/storage/UserDefault.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/HallScene.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"

namespace hall {

namespace {
// The contact dialog that is open, held weakly: a closed dialog no longer
// counts, and no other child of the scene is taken for it.
core::WeakRef<engine::Node>& openContact() {
    static core::WeakRef<engine::Node> dialog;
    return dialog;
}
}  // namespace

core::RefPtr<NewContactBtnLayer> NewContactBtnLayer::create() {
    auto button = core::make<NewContactBtnLayer>();
    button->build("NewContactBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onNewContactBtnClick(); });
    return button;
}

bool NewContactBtnLayer::isContactOpen() {
    auto dialog = openContact().lock();
    return dialog && dialog->getParent();
}

int NewContactBtnLayer::serverDayOfMonth() {
    const int64_t seconds =
        core::Value(runtime::thePlazaController->formatTimeToString(runtime::thePlazaSession->GetServerTime())).toInt();
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_mday;
}

void NewContactBtnLayer::onNewContactBtnClick() {
    engine::UserDefault::getInstance()->setIntegerForKey(kLoginTimeKey, serverDayOfMonth());
    theAudioMgr->playClick();
    setTipVisible(false);
    auto dialog = HallScene::createScreen("layerContact");
    if (!dialog) {
        GC_WARN("plug-in button: no screen layerContact to open");
        return;
    }
    if (auto* contact = dynamic_cast<ContactScreen*>(dialog.get())) {
        core::WeakRef<NewContactBtnLayer> self(this);
        contact->setTipCallback([self] {
            if (auto button = self.lock()) button->setTipVisible(true);
        });
    }
    dialog->setTag(kContactTag);
    openContact() = core::WeakRef<engine::Node>(dialog);
    showOnRunningScene(dialog);
}

}  // namespace hall

#include "marlinor/Hall/AccountInfo/LayerAccountInfo.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "runtime/Myself.h"

namespace marlinor {

using namespace engine;

namespace {
constexpr const char* kCheck = "checkSaved";
}

void LayerAccountInfo::initUI(const core::Args&) {
    Node* root = getRootNode();
    Utility::setLabelText(Utility::seekChildByName(Utility::seekChildByName(root, "account"), "text"), _credentials.account);
    Utility::setLabelText(Utility::seekChildByName(Utility::seekChildByName(root, "passward"), "text"), _credentials.password);
    Utility::addClickEventForChild(root, "BtnSave", [this] { onBtnSave(); });
    Utility::addClickEventForChild(root, "BtnPhone", [] {
        if (runtime::theMyself->IsBindMobile()) {
            hall::screenServices().toast("您已经绑定了手机！");
            return;
        }
        openLobbyLayer("LayerBindMobile");
    });
}

// A second, never shown card is rendered, so the one on screen keeps its place.
void LayerAccountInfo::onBtnSave() {
    const std::string name = std::to_string(core::theClock().epochSeconds()) + ".png";
    auto copy = LayerBase::create<LayerAccountInfo>({}, _credentials, _file);
    if (!Utility::captureView(copy.get(), name)) GC_WARN("LayerAccountInfo: the card could not be rendered");
    _savingName = name;
    unschedule(kCheck);
    schedule([this](double) { checkSaved(); }, 1.0, kCheck);
}

void LayerAccountInfo::checkSaved() {
    auto* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + _savingName;
    if (!files->isFileExist(path)) return;
    unschedule(kCheck);
    hall::theVexoAppHelper->captureScreen(path, _savingName);
    const auto platform = Application::getInstance()->getTargetPlatform();
    const bool phone = platform == Application::Platform::OS_ANDROID || platform == Application::Platform::OS_IPHONE ||
                       platform == Application::Platform::OS_IPAD;
    // On a phone the device's pictures hold it now; the copy in the app's
    // folder, readable by backups, goes. The desktop has no such place: its
    // file is the picture, and the player was told where it lies.
    if (phone) {
        files->removeFile(path);
        hall::screenServices().toast(kHandedOff);
    }
    _savingName.clear();
    _file->SetBool(GuestCard::kIsSave, true);
    _file->Save();
}

void LayerAccountInfo::onExit() {
    unschedule(kCheck);
    LayerBase::onExit();
}

}  // namespace marlinor

/*
 * Puts the two bank panels into one dialog and passes control between them through callbacks set
 * in initUI, so neither panel knows the other. Creation, tip layer and typed password come first,
 * then either show or autoGetWealthFromBank, which may finish without the dialog being seen.
 */
#include "marlinor/Hall/Bank/LayerBank.h"

#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Bank/LayerLoginBank.h"
#include "marlinor/Hall/Bank/PanelChangePassword.h"
#include "marlinor/Hall/Bank/PanelChangeWealth.h"

namespace marlinor {

namespace {
constexpr int kPanelZ = 1;
}  // namespace

void LayerBank::initUI(const core::Args&) {
    auto wealth = PanelChangeWealth::create();
    auto password = PanelChangePassword::create();
    // Plain pointers that own nothing: they hold good only while the panels stay in this dialog's
    // node tree.
    _wealth = wealth.get();
    _password = password.get();
    Utility::replaceNodeByName(_rootNode.get(), "panelChangeWealth", kPanelZ, [wealth] { return wealth; });
    Utility::replaceNodeByName(_rootNode.get(), "panelChangePassword", kPanelZ, [password] { return password; });
    // The panels sit at kPanelZ, so the close button goes one higher to stay in front of them.
    if (_btnClose) _btnClose->setLocalZOrder(kPanelZ + 1);
    _wealth->setBtnChangePasswordEvent([this] { switchToPasswordPanel(); });
    _wealth->setCloseEvent([this] { hide(); });
    _password->setBtnChangeWealthEvent([this] { switchToWealthPanel(); });
    _password->setChangedEvent([this] { switchToWealthPanel(); });
    switchToWealthPanel();
}

// Needs _wealth, so it may be called only after initUI has run.
void LayerBank::setTipLayer(core::Ref* layer) { _wealth->setTiplayer(layer); }

void LayerBank::setTypedPassword(const std::string& password) { _wealth->setTypedPassword(password); }

// Coming back drops any pending change, because reset sets it to 0 before the panel is shown.
void LayerBank::switchToWealthPanel() {
    _wealth->reset();
    _wealth->setVisible(true);
    _password->setVisible(false);
}

void LayerBank::switchToPasswordPanel() {
    _wealth->setVisible(false);
    _password->setVisible(true);
}

void LayerBank::autoGetWealthFromBank() {
    if (hall::theHallDataMgr->BankWealth <= 0) {
        hide();
        return;
    }
    // Hiding right after the request is fine: the answer goes to a node on the running scene, not
    // to this dialog.
    if (_wealth->getIsAuto()) {
        _wealth->getWealthFromBank();
        hide();
        return;
    }
    show();
}

void registerBankLayers() {
    lobbyLayers().add("LayerBank", [](const core::Args& args) { return core::RefPtr<LayerBase>(LayerBase::create<LayerBank>(args)); });
    lobbyLayers().add("LayerLoginBank", [](const core::Args& args) {
        return core::RefPtr<LayerBase>(LayerBase::create<LayerLoginBank>(args));
    });
    // The battle hands over its tip panel; the login shows itself when it must.
    lobbyActions().add(LayerLoginBank::kShowAction, [](const core::Args& args) {
        OpenLayer how;
        how.createArgs = args;
        how.show = false;
        return openLobbyLayer("LayerLoginBank", how) != nullptr;
    });
}

}  // namespace marlinor

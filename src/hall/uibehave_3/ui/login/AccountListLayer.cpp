/*
 * Fills a list from the shared accountList of the data store and turns a tap on a row into a
 * login. The token handed to createWithData travels through the dialog arguments to onCreate, and
 * its presence decides later whether a tap logs in by phone or as a guest. The store must be
 * filled before the dialog enters, because fillList reads it from the enter animation's callback.
 * For a phone login the number must have been set with setSmsMobileLoginInfo beforehand.
 */
#include "hall/uibehave_3/ui/login/AccountListLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/login/LoginServices.h"
#include "runtime/PlazaController.h"

namespace hall {

using engine::layout::seekWidget;

core::RefPtr<AccountListLayer> AccountListLayer::createWithData(std::optional<std::string> token) {
    return DialogBase::create<AccountListLayer>(engine::Color4B{0, 0, 0, 0},
                                                {token ? core::Value(*token) : core::Value()});
}

void AccountListLayer::onCreate(const core::Args& args) {
    const core::Value& given = core::arg(args, 0);
    // A nil argument leaves the token unset, which is what selects the guest login in the row
    // listeners.
    if (!given.isNil()) token = given.toText();

    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    seekWidget<engine::ui::Button>(root.get(), "cancel_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _list = seekWidget<engine::ui::ListView>(_bg, "account_list");
    // The layout's first row becomes the template for all rows. This has to happen before the list
    // is emptied, as there would be no item 0 afterwards.
    if (auto* model = _list->getItem(0)) _list->setItemModel(model);
    _list->removeAllItems();
}

void AccountListLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg, [this] { fillList(); });
}

void AccountListLayer::fillList() {
    const core::Json* entries = theHallDataMgr->accountList ? theHallDataMgr->accountList.get() : nullptr;
    // With nothing to choose from, the dialog closes itself without the click sound that onClose
    // plays.
    if (!entries || !entries->is_array() || entries->empty()) {
        runCloseAnimationAndRemove(_bg);
        return;
    }
    auto* model = _list->getItemModel();
    if (!model) return;
    for (const auto& entry : *entries) {
        const bool mayLogin = core::jsonInt(core::member(entry, "LoginRight")) == 1;
        auto item = model->clone();
        item->setTag(static_cast<int>(core::jsonInt(core::member(entry, "UserId"))));
        seekWidget<engine::ui::Text>(item.get(), "item_text")->setString(core::jsonText(core::member(entry, "NickName")));
        item->setEnabled(mayLogin);
        item->setTouchEnabled(true);
        // The entry is captured by value, so a tap still uses the right account if the shared
        // accountList has been replaced since.
        item->addClickEventListener([this, entry](core::Ref*) {
            if (token)
                onAccountBtnClick(entry, *token);
            else
                onGuestBtnClick(entry);
        });
        // Permitted accounts go to the front, the others to the end. Entries A (permitted), B
        // (not) and C (permitted) give A, then A B, then C A B, so permitted accounts stand in
        // reverse order of arrival.
        if (mayLogin)
            _list->insertCustomItem(item, 0);
        else
            _list->pushBackCustomItem(item);
    }
}

// Needs only the entry, the token and _phoneNum, not the list widgets, so it can also be called on
// a chooser that was not added to a scene. The credentials and the login type are set before
// connectPlaza starts the connection.
void AccountListLayer::onAccountBtnClick(const core::Json& entry, const std::string& phoneToken) {
    auto* plaza = runtime::thePlazaController;
    if (!plaza) return;
    plaza->setUserId(core::jsonInt(core::member(entry, "UserId")));
    plaza->setAccessToken(phoneToken);
    plaza->setLoginMobilephoneNum(_phoneNum);
    plaza->setLoginType(ServiceString::GlobalDef::LOGIN_T_MOBILE);
    plaza->connectPlaza();
}

void AccountListLayer::onGuestBtnClick(const core::Json& entry) {
    LoginServices::get().guestLoginPlaza(core::jsonText(core::member(entry, "SerialId")));
}

void AccountListLayer::onClose() {
    LoginServices::get().playClick();
    runCloseAnimationAndRemove(_bg);
}

}  // namespace hall

/*
 * Builds an edit box from a layout's text field, and decides which password a login sends for what
 * the box holds. set() and value() share the kept password and the mask flag: set() raises the
 * flag for a saved password, and value() lowers it once the text differs from the mask.
 */
#include "hall/uibehave_3/ui/login/LoginEditBox.h"

#include "runtime/PlazaController.h"

namespace hall {

core::RefPtr<engine::ui::EditBox> LoginEditBox::fromTemplate(engine::ui::TextField* field, engine::Node* background) {
    auto box = engine::ui::EditBox::create(field->getContentSize());
    box->setName(field->getName());
    box->setAnchorPoint(field->getAnchorPoint());
    box->setPosition(field->getPosition());
    box->setPlaceHolder(field->getPlaceHolder());
    box->setFontSize(field->getFontSize());
    box->setFontColor(field->getTextColor());
    box->setPlaceholderFontColor(kPlaceholderColor);
    // The position was copied unchanged, so background must be the node the template's position
    // refers to. The template is removed last because every property above is read from it.
    background->addChild(box);
    field->removeFromParent();
    return box;
}

void MaskedPassword::set(engine::ui::EditBox* box, const std::string& password) {
    if (password.empty()) {
        _maskShown = false;
        box->setText("");
        return;
    }
    _pwdString = password;
    _maskShown = true;
    box->setText(kMask);
}

const std::string& MaskedPassword::value(const std::string& boxText) {
    // Both conditions are needed: the flag alone would miss a changed text, and the text alone
    // would take a typed row of asterisks for the saved password.
    if (_maskShown && boxText == kMask) return _pwdString;
    _maskShown = false;
    _pwdString = runtime::thePlazaController->getUserPassword(boxText);
    // The reference is to the member, so its content changes with the next set() or value().
    return _pwdString;
}

}  // namespace hall

#pragma once
// The account chooser: when a device (guest login) or a phone number (phone
// login) is bound to several accounts, it lists them, those that may log in
// first, and logs in with the one chosen. It lies over the login screens with
// a fully transparent backdrop. Its phone login also serves a number with a
// single account, without the list being shown.
#include <optional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class AccountListLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/account_list_layer.csb";

    // Phone mode when a token is given, guest mode otherwise.
    static core::RefPtr<AccountListLayer> createWithData(std::optional<std::string> token);

    void setSmsMobileLoginInfo(const std::string& phoneNum) { _phoneNum = phoneNum; }
    // Logs in with an account entry of a phone number and the number's token.
    void onAccountBtnClick(const core::Json& entry, const std::string& token);
    // Logs in as the guest of an account entry.
    void onGuestBtnClick(const core::Json& entry);

    void onEnter() override;

    std::optional<std::string> token;
    std::string _phoneNum;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void fillList();

    engine::Node* _bg = nullptr;
    engine::ui::ListView* _list = nullptr;
};

}  // namespace hall

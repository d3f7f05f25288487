#pragma once
// The hall's daily sign-in: five reward cells for five consecutive days, the
// days of the run marked, one button that signs the user in for today (with a
// picture captcha first when the record asks for one) and the reward pop-up
// of what the server gave.
//
// Reached from: the daily pop-up queue's "signIn" entry (registry name
// "SignInLayer") and the sign-in row of the task dialog (TaskLayer).
#include <array>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/HallPopUpQueue.h"
#include "hall/uibehave_3/ui/account/SignInRecord.h"

namespace hall {

class SignInLayer : public DialogBase, public PopUpScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/signin_layer";
    static constexpr const char* kPopUpName = "signIn";
    static constexpr const char* kAnalyticsPage = "signin_layer";

    static core::RefPtr<SignInLayer> create() { return DialogBase::create<SignInLayer>(); }

    void onEnter() override;

    // Shows the store's record on the five cells and the button.
    void updateSignInInfo();
    void handleSignInInfo(bool ok, const core::Json& reply);
    void handleSignIn(bool ok, const core::Json& reply);
    void handleVerifyCode(const std::string& code);
    void onSignInBtnClick();

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

    // What the plug-in's copy of the dialog changes.
    virtual const char* layoutPath() const { return kLayout; }
    // After the click sound and the analytics event.
    virtual void sendSignIn();
    // The reward pop-up of a successful sign-in's reply.
    virtual void showGivenReward(const core::Json& reply);

    void sendWithCode(const std::string& code);
    // The sign button rests disabled until the sign-in's answer comes.
    void markInFlight();
    void setWaiting(bool shown);
    std::string classId() const;

private:
    struct Cell {
        engine::ui::ImageView* item = nullptr;
        engine::ui::ImageView* wealth = nullptr;
        engine::ui::Text* wealthNum = nullptr;
        engine::ui::Text* dayNum = nullptr;
        engine::Node* signedText = nullptr;
    };

    engine::Node* _root = nullptr;
    engine::Node* _frame = nullptr;
    engine::ui::Button* _signInBtn = nullptr;
    std::array<Cell, signin::kDays> _cells{};
    bool _inFlight = false;
};

}  // namespace hall

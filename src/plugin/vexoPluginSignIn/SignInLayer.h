#pragma once
// The SignIn plug-in's own five-day sign-in: the hall's daily sign-in with its
// own layout, no picture captcha, and a reward pop-up whose amount is the
// digits of the given reward's name.
//
// Reached from: the SignIn plug-in button (registry name
// "plugin/uibehave_3/ui/SignInLayer").
#include "core/Ref.h"
#include "hall/uibehave_3/ui/account/SignInLayer.h"

namespace hall::vexoPluginSignIn {

class SignInLayer : public hall::SignInLayer {
public:
    // The resource folder is spelt with a small i.
    static constexpr const char* kLayout = "plugin/vexoPluginSignin/res/signin_layer";
    static constexpr const char* kRegistryName = "plugin/uibehave_3/ui/SignInLayer";

    static core::RefPtr<SignInLayer> create() { return DialogBase::create<SignInLayer>(); }

protected:
    const char* layoutPath() const override { return kLayout; }
    void sendSignIn() override;
    void showGivenReward(const core::Json& reply) override;
};

}  // namespace hall::vexoPluginSignIn

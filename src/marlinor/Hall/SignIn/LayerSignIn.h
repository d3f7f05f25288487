#pragma once
// The lobby's daily sign-in: a calendar of 28 days shown a week at a time,
// four weekly reward cells that choose the week, and one button that signs
// today in (enabled only while today is not signed). A day whose reward asks
// for it is signed only after the bound number is confirmed with an SMS code
// (the phone dialog's second check); without a bound number the button
// offers the binding instead and sends nothing.
//
// Opened by the lobby's sign-in button (`BtnSignIn`) and by the lobby scene
// after login when today is not signed ("LayerSignIn" of the lobby layers).
// Every opening asks the server again; hidden, it stays on the scene until
// the scene is left.
#include <array>
#include <memory>
#include <optional>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/core/SignInCalendar.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/SignIn/NodeSignInDayItem.h"
#include "marlinor/Hall/SignIn/NodeSignInItem.h"

namespace engine::ui {
class Button;
}

namespace marlinor {

class LayerSignIn : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/signIn/layerSignIn.csb";
    static constexpr const char* kNoBindMessage = "您需要绑定手机后才可签到，是否前往绑定";
    static constexpr const char* kDataFailed = "数据获取失败，请稍后再试！";

    static core::RefPtr<LayerSignIn> create() { return LayerBase::create<LayerSignIn>(); }
    LayerSignIn() : LayerBase({kCsbFile, {0, 0, 0, 0}, true}) { setName("LayerSignIn"); }

    void onEnter() override;
    void onExit() override;

    const std::optional<hall::calendar::SignInRecord>& record() const { return _record; }
    int selectedWeek() const { return _selectedWeek; }
    bool needsPhoneCheck() const { return _verifyMobile != 0; }
    NodeSignInDayItem& dayCell(int i) { return *_days.at(static_cast<size_t>(i - 1)); }
    NodeSignInItem& weekCell(int w) { return *_weeks.at(static_cast<size_t>(w - 1)); }

protected:
    void initUI(const core::Args& args) override;

private:
    void onInfo(bool ok, const core::Value& reply);
    void onReward(bool ok, const core::Value& reply);
    void selectWeek(int week);
    void onSignBtnClick();
    void setSignEnabled(bool enabled);
    void wait(bool on);
    static void toastFailure(bool ok, const core::Value& reply);

    engine::ui::Button* _btnSignIn = nullptr;
    engine::Node* _aniSignIn = nullptr;
    std::array<std::unique_ptr<NodeSignInDayItem>, hall::calendar::kDaysPerWeek> _days;
    std::array<std::unique_ptr<NodeSignInItem>, hall::calendar::kWeeks> _weeks;
    std::optional<hall::calendar::SignInRecord> _record;
    hall::calendar::SignInGift _gift;
    int64_t _verifyMobile = 0;
    int _selectedWeek = 0;
    bool _waiting = false;
    core::WeakRef<LayerBase> _phoneCheck;
};

}  // namespace marlinor

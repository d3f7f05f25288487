#pragma once
// The 28-day sign-in dialog: four weeks of seven days, the seventh day of each
// week shown as that week's reward. Opened by the Nerit sign-in button.
//
// One dialog at a time: open() shows the dialog that is up or makes one, and a
// dialog that has hidden itself removes itself, so hidden copies never pile
// up in the scene. Rows the record lacks are never indexed.
#include <array>
#include <memory>
#include <optional>

#include "plugin/vexoPluginNeritSignIn/NeritFramework.h"
#include "hall/uibehave_3/core/SignInCalendar.h"
#include "plugin/vexoPluginNeritSignIn/NodeSignInItem.h"

namespace engine::ui {
class Button;
}

namespace hall::nerit_signin {

using namespace hall::calendar;

class LayerSignIn : public BaseLayer {
public:
    static constexpr const char* kLayout = "plugin/vexoPluginNeritSignIn/res/ui/layerSignIn";
    static constexpr const char* kNoBindMessage = "您需要绑定手机后才可签到，是否前往绑定";
    static constexpr const char* kDataFailed = "数据获取失败，请稍后再试！";
    static ClassFields classFields() { return {kLayout, std::nullopt, true}; }

    // The dialog on the running scene, shown; the one already up when there is one.
    static core::RefPtr<LayerSignIn> open();

    void onEnter() override;
    void onExit() override;
    void onInfo(bool ok, const core::Value& reply);
    void onClaim(bool ok, const core::Value& reply);
    void onSignBtnClick();
    void selectWeek(int week);
    void requestRecord();

    const std::optional<SignInRecord>& record() const { return _record; }
    NodeSignInItem& dayCell(int i) { return *_days.at(static_cast<size_t>(i - 1)); }
    NodeSignInItem& weekCell(int i) { return *_weeks.at(static_cast<size_t>(i - 1)); }
    int selectedWeek() const { return _selectedWeek; }

protected:
    void initUI() override;
    void onHideEnd() override;

private:
    static void toastFailure(const core::Value& reply);
    void setSignEnabled(bool enabled);

    std::optional<SignInRecord> _record;
    SignInGift _todayGift;
    int _selectedWeek = 0;
    engine::ui::Button* _signBtn = nullptr;
    engine::Node* _signAni = nullptr;
    std::array<std::unique_ptr<NodeSignInItem>, kDaysPerWeek> _days;
    std::array<std::unique_ptr<NodeSignInItem>, kWeeks> _weeks;
};

}  // namespace hall::nerit_signin

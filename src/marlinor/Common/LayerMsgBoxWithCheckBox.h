#pragma once
// A yes/no box with a check box for not asking again. Unlike MsgBoxLayer
// there is no limit of one box at a time.
#include <functional>
#include <string>

#include "engine/ui/CheckBox.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerMsgBoxWithCheckBox : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/layer/layerMsgBoxWithCheckBox.csb";
    using OnCheck = std::function<void(engine::ui::CheckBox*, engine::ui::CheckBox::EventType)>;

    // Made, added to the running scene and shown; onCheck is required.
    static LayerMsgBoxWithCheckBox* showMsgBoxWithCheckBox(const std::string& text, const std::string& description,
                                                           OnCheck onCheck, std::function<void()> onYes = {});

    LayerMsgBoxWithCheckBox(std::string text, std::string description, OnCheck onCheck, std::function<void()> onYes);

protected:
    void initUI(const core::Args& args) override;

private:
    std::string _text, _description;
    OnCheck _onCheck;
    std::function<void()> _onYes;
};

}  // namespace marlinor

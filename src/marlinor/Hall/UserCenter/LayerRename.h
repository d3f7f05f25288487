#pragma once
// The lobby's nickname change: a box of at most 14 characters checked when
// editing ends (no control or white-space character, at most 14 width units),
// a random nickname from the web API, and the plaza's nickname request, whose
// result code sets the tip, closes the dialog, or offers a rename card.
// Opened by the user centre's btnRename (not for WeChat users) and by the bag
// ("LayerRename").
#include <string>

#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class EditBox;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class LayerRename : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/userCenter/layerRename.csb";
    static constexpr int kNicknameLength = 14;
    static constexpr double kIosRise = 75;

    LayerRename() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) {}

    void editBoxReturn();
    void onModifyNickname(int code);
    void onRandomNickname(bool ok, const core::Value& body);

    void onEnter() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void onBtnDice();
    void onBtnSure();
    void setTip(const std::string& text);

    engine::ui::EditBox* _box = nullptr;
    engine::ui::Widget* _btnDice = nullptr;
    engine::ui::Widget* _btnSure = nullptr;
    engine::Node* _textTip = nullptr;
    std::string _defaultTip;
};

}  // namespace marlinor

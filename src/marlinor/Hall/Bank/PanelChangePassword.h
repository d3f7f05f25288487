#pragma once
// The bank dialog's password panel: old, new and repeated password, checked
// here before the change is sent; a successful change keeps the new password
// where the remember setting says and returns to the wealth panel.
#include <functional>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class EditBox;
}

namespace marlinor {

class PanelChangePassword : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/bank/panelChangePassword.csb";
    static constexpr int kMaxLength = 18;
    static constexpr double kToastSeconds = 3;

    static core::RefPtr<PanelChangePassword> create();

    void setBtnChangeWealthEvent(std::function<void()> fn) { _onChangeWealth = std::move(fn); }
    // A successful change (the bank dialog switches to the wealth panel).
    void setChangedEvent(std::function<void()> fn) { _onChanged = std::move(fn); }
    void setTexts(const std::string& oldPwd, const std::string& newPwd, const std::string& againPwd);
    void onYes();
    void onAnswer(int64_t code);


private:
    void init();
    void showWaiting(bool on);

    core::RefPtr<engine::Node> _root;
    engine::ui::EditBox* _boxes[3] = {};
    core::RefPtr<engine::Node> _waiting;
    std::function<void()> _onChangeWealth, _onChanged;
};

}  // namespace marlinor

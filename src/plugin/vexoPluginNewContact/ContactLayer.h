#pragma once
// The contact dialog of the contact button: the player's friends (online or
// not), the friend requests waiting (each agreed to with one tap), and the
// contact mail friends left. Friends and requests come from the plaza, the
// mail from the micro-service. When requests or mail are still there at
// close, the button's red dot is asked back.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"

namespace engine {
class Node;
namespace ui {
class ListView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

namespace hall {

class ContactLayer : public DialogBase, public ContactScreen {
public:
    static constexpr const char* kLayout = "plugin/vexoPluginNewContact/ui/contact_layer";
    // The name the contact button opens it by.
    static constexpr const char* kRegistryName = "layerContact";
    // The mail type of contact mail.
    static constexpr int64_t kContactMailType = 3;
    // The plaza's answer that agrees to a friend request.
    static constexpr int kAgree = 0;

    static core::RefPtr<ContactLayer> create();
    void setTipCallback(std::function<void()> callback) override { _tipCallback = std::move(callback); }

    // One row a line: what the dialog shows, in order (friends, requests, mail).
    std::vector<std::string> rowTexts() const;

    void onEnter() override;
    void onExit() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void refresh();
    void addRow(const std::string& text, std::function<void()> agree = {});
    void agree(int64_t userId);

    engine::Node* _bg = nullptr;
    engine::ui::ListView* _list = nullptr;
    engine::ui::Text* _empty = nullptr;
    core::RefPtr<engine::ui::Widget> _rowModel;
    core::Json _mails = core::Json::array();
    std::function<void()> _tipCallback;
};

}  // namespace hall

#pragma once
// A friend's card with two tabs: the detail (face, id, nickname, gender,
// delete, the four gifts) and sending a gift (choice, a short message,
// confirm), which buys a mall present for the friend with the player's
// wealth. Opened by a tap on a friend row's face in the friends layer.
#include <optional>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class Button;
class EditBox;
}  // namespace engine::ui

namespace runtime {
class Contact;
}

namespace marlinor {

class LayerFriendInfo : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerFriendInfo.csb";
    static constexpr const char* kImages = "marlinor/hall/images/Friends/LayerFriendInfo/";
    LayerFriendInfo() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerFriendInfo"); }
    void onEnter() override;
    void onExit() override;
    // The gift text the present carries.
    static std::string presentText(const std::string& nickname, const std::string& gift, const std::string& message);

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void showTab(bool present);
    void choose(size_t index);
    void onConfirm();
    void onDelete();
    void onPresentResult(int code);

    core::RefPtr<runtime::Contact> _friend;
    core::Json _gifts = core::Json::array();
    std::optional<size_t> _chosen;
    engine::ui::EditBox* _messageBox = nullptr;
};

}  // namespace marlinor

#pragma once
// The head panel at the top of the hall: the player's face, nickname and head
// frame, and the signal icon with the network lag to the plaza, polled every
// 5 s. A tap on the face opens the user-info screen.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Layer.h"

namespace engine::ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace engine::ui

namespace hall {

class HeadInfoLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "ui/ui_3/head_info_layer.csb";
    static constexpr double kLagSeconds = 5;
    static constexpr const char* kUserInfoLayer = "UserInfoLayer";

    static core::RefPtr<HeadInfoLayer> create();

    void updateInfo();
    void useHeadPicture(int64_t itemId);
    void unUseHeadPicture();
    void setCustomFace(int64_t customFaceId);

    // The icon number and label colour for a lag in milliseconds.
    struct LagLook {
        int icon;
        uint8_t r, g, b;
    };
    static LagLook lagLook(int64_t lagMs);
    void updateNetworkLag();

    void onEnter() override;

private:
    void build();
    void onUserUpdate();
    void onHeadClick();

    engine::Node* _root = nullptr;
    engine::ui::Widget* _headImg = nullptr;
    engine::ui::Text* _nickname = nullptr;
    engine::ui::ImageView* _pictureFrame = nullptr;
    engine::ui::ImageView* _wifiImg = nullptr;
    engine::ui::Text* _lagText = nullptr;
};

}  // namespace hall

#pragma once
// The daily-gun dialog of the activity centre: a cannon to try for free, once
// a day. It asks the deployment what is offered today and whether it is
// taken, and claims it with one tap; the claimed cannon shows in a reward
// pop-up and the button then says it is taken.
#include "core/Json.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace engine {
class Node;
namespace ui {
class Button;
class ImageView;
class Text;
}  // namespace ui
}  // namespace engine

namespace hall {

class DailyGunLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "activities/uibehave_3/daily_gun_layer";
    static constexpr const char* kRegistryName = "LayerDailyGun";
    static constexpr const char* kPath = "/v2/DailyGun";

    static core::RefPtr<DailyGunLayer> create();

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void showOffer(bool ok, const core::Json& reply);
    void onClaim();
    void showClaim(bool ok, const core::Json& reply);
    void setTaken(bool taken);

    engine::Node* _bg = nullptr;
    engine::ui::ImageView* _gun = nullptr;
    engine::ui::Text* _offer = nullptr;
    engine::ui::Button* _claim = nullptr;
    bool _claiming = false;
};

}  // namespace hall

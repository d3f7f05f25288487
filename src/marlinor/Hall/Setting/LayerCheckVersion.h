#pragma once
// The lobby's version dialog: the app, plaza and resource versions, a check
// for a newer app and the update it offers (kept for the run in the data
// store's updateJson, so that the dialog opened again offers it at once).
//
// Reached from the settings dialog's version button.
#include "core/Ref.h"
#include "core/Value.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace marlinor {

class LayerCheckVersion : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/setting/layerCheckVersion.csb";

    static core::RefPtr<LayerCheckVersion> create() { return LayerBase::create<LayerCheckVersion>(); }
    LayerCheckVersion() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerCheckVersion"); }

    void onCheckUpdate(bool ok, const core::Value& answer);
    void onEnter() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void showOffer();
    void showNoOffer();

    engine::ui::Text* _tip = nullptr;
    engine::ui::Button* _check = nullptr;
    engine::ui::Button* _update = nullptr;
};

}  // namespace marlinor

/*
 * Shows a dialog with two texts, a check box and yes and no buttons, and reports the player's
 * choices through callbacks. The static entry creates the layer, adds it to the running scene and
 * shows it. The constructor only stores the texts and callbacks, since initUI needs them once the
 * layout's widgets can be looked up by name. Each widget is optional: one that is not found is
 * left without its text or handler.
 */
#include "marlinor/Common/LayerMsgBoxWithCheckBox.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

LayerMsgBoxWithCheckBox::LayerMsgBoxWithCheckBox(std::string text, std::string description, OnCheck onCheck,
                                                 std::function<void()> onYes)
    : LayerBase({kLayout, {0, 0, 0, 0}, false, true}),
      _text(std::move(text)),
      _description(std::move(description)),
      _onCheck(std::move(onCheck)),
      _onYes(std::move(onYes)) {}

LayerMsgBoxWithCheckBox* LayerMsgBoxWithCheckBox::showMsgBoxWithCheckBox(const std::string& text,
                                                                         const std::string& description, OnCheck onCheck,
                                                                         std::function<void()> onYes) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto box = LayerBase::create<LayerMsgBoxWithCheckBox>({}, text, description, std::move(onCheck), std::move(onYes));
    scene->addChild(box.get());
    box->show();
    return box.get();
}

void LayerMsgBoxWithCheckBox::initUI(const core::Args&) {
    auto* root = getRootNode();
    if (auto* t = Utility::seekChildByName<engine::ui::Text>(root, "textMsg")) t->setString(_text);
    if (auto* t = Utility::seekChildByName<engine::ui::Text>(root, "textDescription")) t->setString(_description);
    if (auto* box = Utility::seekChildByName<engine::ui::CheckBox>(root, "checkbox"))
        box->addEventListener([this](core::Ref* sender, engine::ui::CheckBox::EventType type) {
            // The box keeps no check state of its own; a caller that wants the choice must record
            // it here, even if No follows.
            if (_onCheck) _onCheck(dynamic_cast<engine::ui::CheckBox*>(sender), type);
        });
    if (auto* no = Utility::seekChildByName<engine::ui::Widget>(root, "btnNo"))
        no->addClickEventListener([this](core::Ref*) {
            GameSoundMgr::playEffect(Utility::kClickSound);
            onBtnClose();
        });
    if (auto* yes = Utility::seekChildByName<engine::ui::Widget>(root, "btnYes"))
        yes->addClickEventListener([this](core::Ref*) {
            // Yes runs the caller's action before the box starts to hide, while No only closes it
            // and tells the caller nothing.
            if (_onYes) _onYes();
            GameSoundMgr::playEffect(Utility::kClickSound);
            hide();
        });
}


}  // namespace marlinor

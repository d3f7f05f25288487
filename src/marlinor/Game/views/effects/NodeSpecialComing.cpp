/*
 * Looks up a fish type's config row, builds four picture paths from its skeleton name and plays
 * the notice once. Hiding is left to the aniEnd frame event set up in the constructor, so the
 * layout's animation has to carry it.
 */
#include "marlinor/Game/views/effects/NodeSpecialComing.h"

#include <string>

#include "core/Log.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"

namespace marlinor {

namespace {
// A missing node or one of another type is skipped, since the cast of null gives null.
void load(engine::Node* node, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
        image->loadTexture(file);
        image->ignoreContentAdaptWithSize(true);
    }
}
}  // namespace

core::RefPtr<NodeSpecialComing> NodeSpecialComing::create() { return core::make<NodeSpecialComing>(); }

NodeSpecialComing::NodeSpecialComing() {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    addChild(_root);
    setVisible(false);
    if (_timeline)
        _timeline->setFrameEventCallFunc([this](engine::layout::EventFrame* frame) {
            if (frame->getEvent() == "aniEnd") setVisible(false);
        });
}

void NodeSpecialComing::showWithType(int fishType) {
    const auto* row = MonsterConfig::getMonster(fishType);
    // Returns before anything is touched, so a notice already on screen goes on with its own
    // pictures.
    if (!row) {
        core::logf("special fish notice: no monster row for type {}", fishType);
        return;
    }
    // A skeleton named a gives a.png, then special/a_1.png to special/a_3.png.
    load(Utility::seekChildByName(_root.get(), "imgMonster"), std::string(kFolder) + row->skeleton + ".png");
    for (int i = 1; i <= 3; ++i)
        load(Utility::seekChildByName(_root.get(), "textMonster_" + std::to_string(i)),
             std::string(kFolder) + "special/" + row->skeleton + "_" + std::to_string(i) + ".png");
    setVisible(true);
    if (_timeline) _timeline->play("ani", false);
}

}  // namespace marlinor

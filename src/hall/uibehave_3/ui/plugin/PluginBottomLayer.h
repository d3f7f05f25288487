#pragma once
// A bottom plug-in bar: the left, middle or right list, at most four slots;
// from five passing entries on, the fourth slot is the more button holding
// the rest.
#include <optional>

#include "core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine::ui {
class ListView;
}

namespace hall {

class PluginBottomLayer : public engine::Layer {
public:
    static constexpr int kMaxSlots = 4;
    static constexpr const char* kLayoutLeft = "ui/ui_3/bottomBtns_layer.csb";
    static constexpr const char* kLayoutMiddle = "ui/ui_3/bottomBtns_layer_middle.csb";
    static constexpr const char* kLayoutRight = "ui/ui_3/bottomBtns_layer_right.csb";

    // new(scene number, position): 0 left, 1 middle, anything else (or none) right.
    static core::RefPtr<PluginBottomLayer> create(int sceneNumber, std::optional<int> position = std::nullopt);

    engine::ui::ListView* listView() const { return _listView; }

private:
    void build();

    int _sceneNumber = 0;
    std::optional<int> _position;
    engine::ui::ListView* _listView = nullptr;
};

}  // namespace hall

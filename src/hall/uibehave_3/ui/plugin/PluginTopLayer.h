#pragma once
// The top plug-in bar: one slot per passing entry of the "top" list, spread
// over seven tenths of the screen's width.
#include "core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine::ui {
class ListView;
}

namespace hall {

class PluginTopLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "ui/ui_3/topBtns_layer.csb";

    // new(scene number): 0 for the hall scene, 1 for the game-box hall.
    static core::RefPtr<PluginTopLayer> create(int sceneNumber);

    int sceneNumber() const { return _sceneNumber; }
    engine::ui::ListView* listView() const { return _listView; }

private:
    void build();

    int _sceneNumber = 0;
    engine::ui::ListView* _listView = nullptr;
};

}  // namespace hall

#pragma once
// The pop-up row that the more button opens: one holder per entry that still
// passes its test, separated, on a background sized to them.
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace hall {

class PluginBottomMoreLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_more_ui.csb";

    // new(entries, scene number).
    static core::RefPtr<PluginBottomMoreLayer> create(std::vector<core::Json> entries, int sceneNumber);

    // Removes itself.
    void onClose();
    // Moves the pop-up, placed already, as little as it takes to stand within
    // [left, right] of its parent's space; a row wider than that keeps a frame
    // and a scroll area that wide, scrolling to the rest.
    void keepWithin(double left, double right);
    // The holders shown.
    size_t holderCount() const { return _holders; }
    engine::Node* background() const { return _bg; }
    engine::ui::ScrollView* scrollView() const { return _scrollView; }

    void onEnter() override;

private:
    void build();

    std::vector<core::Json> _entries;
    int _sceneNumber = 0;
    size_t _holders = 0;
    engine::Node* _bg = nullptr;
    engine::ui::ScrollView* _scrollView = nullptr;
    core::RefPtr<engine::ui::Widget> _btnTemplate;
    core::RefPtr<engine::ui::Widget> _separatorTemplate;
};

}  // namespace hall

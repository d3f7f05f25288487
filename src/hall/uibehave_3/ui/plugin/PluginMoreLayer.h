#pragma once
// The more button that takes the fourth slot of a full bottom bar. Its click
// opens (or closes again) the pop-up row of the entries it holds. One close
// timer serves every more button: at most one is pending at a time, and it
// closes only the pop-up of the button that started it.
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"

namespace hall {

class PluginBottomMoreLayer;

class PluginMoreLayer : public PluginBtnLayer {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_normal_ui.csb";
    static constexpr const char* kImage = "plugin/images/more_btn.png";
    static constexpr double kCloseSeconds = 5;

    // new(overflow entries, scene number).
    static core::RefPtr<PluginMoreLayer> create(std::vector<core::Json> entries, int sceneNumber);

    void onMoreBtnClick();
    // Forgets the pop-up.
    void onClose();
    bool isShowBtn() override { return !_entries.empty(); }

    const std::vector<core::Json>& entries() const { return _entries; }
    PluginBottomMoreLayer* popUp() const { return _popUp.get(); }
    // Whether the shared close timer is pending (for any more button).
    static bool isCloseTimerPending();

    void onEnter() override;

private:
    void build();
    void startCloseTimer();
    void onCloseTimer();

    std::vector<core::Json> _entries;
    int _sceneNumber = 0;
    core::RefPtr<PluginBottomMoreLayer> _popUp;
};

}  // namespace hall

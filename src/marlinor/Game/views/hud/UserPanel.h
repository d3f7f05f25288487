#pragma once
// A seat's panel: the player's short name, head, head frame and wealth, and
// the won amounts floating up from the number. It raises the relief event
// when the wealth it shows reaches 0.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace engine::ui {
class TextAtlas;
}

namespace marlinor {

class UserPanel : public engine::Node, public GameSceneWidgets::SeatPanel {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/panel/user_panel.csb";
    static constexpr const char* kFlowDigits = "marlinor/game/images/game/num_flow.png";
    static constexpr const char* kHeadFolder = "marlinor/game/images/sunvale/head/";
    static constexpr const char* kFrameFolder = "marlinor/hall/images/head/";
    static constexpr int64_t kFrameSlot = 41602;
    static constexpr int64_t kFirstFrame = 41601, kLastFrame = 41607;
    static constexpr double kFlowRise = 20, kFlowTime = 1, kFlowOffset = 30;

    static core::RefPtr<UserPanel> create(int viewId);
    explicit UserPanel(int viewId);

    void setName(const std::string& name) override;
    void setWealth(int64_t amount) override;
    int64_t getWealth() const override { return _wealth; }
    void setUserHead(int64_t skinId) override;
    void setHeadFrame(std::optional<int64_t> itemId);
    // Floats ":" and the difference from the panel and adds it to the wealth.
    void updateWealthDiffWithFlowNum(int64_t difference);
    void updateHeadFrameSlotInfo();

    void onEnter() override;

    struct ShortWealth {
        std::string text;
        bool wanShown = false;
    };
    // The wealth as the seat shows it: in full below a million, else in units of ten thousand.
    static ShortWealth getShortWealth(int64_t amount, int digits = 4);

    // A number over a 12-glyph digit texture starting at "0" (":" is the sign
    // glyph after "9"); a texture of unknown size gets glyphs of 20 by 30.
    static constexpr double kDigitWidth = 20, kDigitHeight = 30;
    static core::RefPtr<engine::ui::TextAtlas> createDigitLabel(const std::string& text, const std::string& texture);

    // Whether an item is equipped in a slot, as the app delegate tells (unset: none).
    using EquippedLookup = std::function<bool(int64_t itemId, int64_t slotId)>;
    static void setEquippedLookup(EquippedLookup lookup);

private:
    int _viewId;
    int64_t _wealth = 0;
    core::RefPtr<engine::Node> _root;
    engine::Node* _name = nullptr;
    engine::Node* _wealthText = nullptr;
    engine::Node* _flagWan = nullptr;
    engine::Node* _imgHead = nullptr;
    engine::Node* _imgHeadFrame = nullptr;
};

}  // namespace marlinor

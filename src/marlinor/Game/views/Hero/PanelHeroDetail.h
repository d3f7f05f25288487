#pragma once
// The gallery's detail panel: the selected hero's type icon, grade badge,
// name, skill name and text, the radar, the weapon panel and a fold-out list
// of its eleven battle values (value 8 shown as the fire rate).
#include <array>
#include <cstdint>

#include "engine/scene/Node.h"

namespace marlinor {

class NodeHeroRadar;

class PanelHeroDetail : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hero/panelHeroDetail.csb";
    static constexpr double kRadarScale = 0.8;
    // How far the value list and the weapon panel slide down when folded out.
    static constexpr double kFoldOutDrop = 230;

    static core::RefPtr<PanelHeroDetail> create();

    void reset(int64_t skinId);
    int64_t getSkinId() const { return _skinId; }
    bool isFoldedOut() const { return _foldedOut; }
    void toggleFold();
    NodeHeroRadar* getRadar() const { return _radar; }

private:
    void build();

    int64_t _skinId = -1;
    bool _foldedOut = false;
    NodeHeroRadar* _radar = nullptr;
    engine::Node* _panelTip = nullptr;
    engine::Node* _imgDetail = nullptr;
    std::array<engine::Node*, 4> _sliding{};  // imgMidBg, panelData, panelBottom, panelTip
    std::array<engine::Vec2, 4> _foldedIn{};
};

}  // namespace marlinor

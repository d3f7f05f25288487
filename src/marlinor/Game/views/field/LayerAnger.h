#pragma once
// The own seat's rage gauge. Own shots fill it (a wave rising behind the
// pad); a gain that comes while the wave still rises is lost. Full, it shows
// its full effect and its pad becomes the aiming pad of the final skill:
// touching and moving on the pad posts "CheckFinalSkillRange" with the
// direction and reach of the touch, releasing posts "StartFinalSkill". The
// burn empties it; the pad is back at the burn's end.
#include <cstdint>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace marlinor {

class LayerAnger : public engine::Layer, public GameSceneWidgets::RageGauge {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/skill/layerAnger.csb";
    static constexpr const char* kAddAnger = "marlinor/game/ui/sunvale/skill/nodeAddAnger.csb";
    static constexpr const char* kFullAnger = "marlinor/game/ui/sunvale/skill/nodeFullAnger.csb";
    static constexpr const char* kAngerBurn = "marlinor/game/ui/sunvale/skill/nodeAngerBurn.csb";
    static constexpr const char* kAngerWave = "marlinor/game/ui/sunvale/skill/nodeAngerWave.csb";
    static constexpr const char* kWaveClip = "marlinor/game/images/sunvale/anger/SuCai/03nubo/imgClip_1.png";
    static constexpr double kStartMaxAnger = 85;
    static constexpr double kWaveEmptyY = -145;
    static constexpr double kRiseSecondsPerGain = 0.05;
    static constexpr double kWaveClipThreshold = 0.05;
    static constexpr double kWaveX = 100, kWaveY = 91.5;

    // What a touch on the pad means: a unit direction from the pad's centre
    // and the reach as a fraction of the pad's half width, at most 1.
    struct PadReading {
        engine::Vec2 vec;
        double per = 0;
    };
    static PadReading readPad(const engine::Vec2& touch, const engine::Vec2& centre, double width);

    static core::RefPtr<LayerAnger> create();
    // Puts the class in the battle scene's widget registry under "LayerAnger".
    static void registerWidgets();
    LayerAnger();

    void addAnger(int n);
    bool isFull() const override { return _curAnger >= _maxAnger; }
    void playBurnAni() override;
    void cleanAnger();
    void resetWithSkinId(int64_t skinId);
    // The pad in world space (touches are compared with it there).
    engine::Rect getToughRect() const override;

    double getMaxAnger() const { return _maxAnger; }
    double getCurAnger() const { return _curAnger; }
    bool canAdd() const { return _canAdd; }
    bool isPadActive() const { return _listener && _listener->isEnabled(); }
    engine::Node* getPanelTough() const { return _panelTough; }
    engine::Node* getWave() const { return _nodeWave.get(); }
    engine::Node* getNodeFullAnger() const { return _nodeFullAnger.get(); }
    engine::Node* getNodeBurn() const { return _nodeBurn.get(); }
    engine::layout::ActionTimeline* getAddAngerAni() const { return _addAngerAni.get(); }
    engine::layout::ActionTimeline* getBurnAni() const { return _burnAni.get(); }

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    PadReading readTouch(const engine::Touch& touch) const;

    double _maxAnger = kStartMaxAnger;
    double _curAnger = 0;
    bool _canAdd = true;
    engine::Rect _rectTough;
    engine::Node* _panelTough = nullptr;
    core::RefPtr<engine::Node> _nodeAddAnger, _nodeFullAnger, _nodeBurn, _nodeWave;
    core::RefPtr<engine::layout::ActionTimeline> _addAngerAni, _fullAngerAni, _burnAni, _waveAni;
    core::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

}  // namespace marlinor

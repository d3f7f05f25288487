#pragma once
// The first screen of every battle. On entering it empties the resource
// caches, reads the fish paths, loads the battle's textures, atlases, music
// and effects, and moves its bar as the atlases come in; when the last atlas
// is in it registers the frame animations, physics shapes and shadow shader
// and runs the battle scene inside a physics scene with no gravity.
//
// Loading never waits for ever: an atlas whose texture fails to load counts
// as done (its frames are absent), a load list with no atlas at all ends at
// once, and a watchdog ends the loading with what has arrived when the
// completions stop coming.
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine::ui {
class LoadingBar;
}

namespace marlinor {

class FishLoadingScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/layer/loading_layer.csb";
    static constexpr const char* kPathFile = "sunvaleConfig/fish_path.path";
    static constexpr const char* kPhysicsBodies = "sunvaleConfig/fish_physic_body.plist";
    static constexpr const char* kShadowVsh = "sunvaleConfig/shadow.vsh";
    static constexpr const char* kShadowFsh = "sunvaleConfig/shadow.fsh";
    static constexpr const char* kShadowShader = "shadow";
    static constexpr const char* kBattleSceneName = "FishGameScene";
    static constexpr double kEndDelay = 0.1;
    // Seconds after the load list was issued at which loading ends with what arrived.
    static constexpr double kWatchdogTime = 20;

    static core::RefPtr<FishLoadingScene> create();
    // The battle's entry makes the loading scene by its class name.
    static void registerLayer();
    FishLoadingScene();

    void onEnter() override;
    void onExit() override;

    void startLoad();
    void loadSpriteFrame(const std::string& path, bool antiAlias);
    void loadImage(const std::string& path, bool antiAlias);
    void updateProgress();
    static void loadOneAni(const std::string& name, const std::string& prefix, int first, int last, double delay,
                           unsigned loops);
    static void loadAllAni();
    void endLoad();

    int requestedCount() const { return _requested; }
    int loadedCount() const { return _loaded; }
    engine::ui::LoadingBar* getSlider() const { return _slider; }

private:
    void onAtlasLoaded(const std::string& path, bool antiAlias, bool gotTexture);
    void scheduleEnd();

    core::RefPtr<engine::Node> _rootNode;
    engine::Node* _panelKun = nullptr;
    engine::Node* _panelYao = nullptr;
    core::RefPtr<engine::Node> _nodeKun;
    engine::ui::LoadingBar* _slider = nullptr;
    int _requested = 0;
    int _loaded = 0;
    bool _endScheduled = false;
    bool _ended = false;
};

}  // namespace marlinor

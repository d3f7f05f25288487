#pragma once
// A particle effect as a timed record: it emits for its duration (or until
// stopped), its last particles live on for their life, and then it is
// finished; set to remove itself when finished, it leaves its parent then.
// The effect's settings come from its file (format: docs/engine-caches.md);
// the drawing backend draws it. Time runs only while it is in the running
// scene, with the frame.
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Color.h"
#include "engine/scene/Node.h"

namespace engine {

struct ParticleSettings {
    double duration = 1;  // seconds of emission; DURATION_INFINITY: until stopped
    double life = 1;      // seconds one particle lives
    double lifeVar = 0;   // up to this much longer
    int totalParticles = 50;
    bool blendAdditive = false;
    std::string texture;
    // How particles move and look: they leave the origin at `speed` (up to
    // speedVar more or less) in a direction `angle` (degrees anticlockwise
    // from +x, up to angleVar either way), fall by `gravity`, and go from
    // startSize / startColor to endSize / endColor over their life.
    double speed = 0, speedVar = 0;
    double angle = 90, angleVar = 0;
    Vec2 gravity;
    double startSize = 16, endSize = 16;
    Color4B startColor{255, 255, 255, 255}, endColor{255, 255, 255, 0};
};

class ParticleSystem : public Node {
public:
    static constexpr double DURATION_INFINITY = -1;

    // Reads `file` + ".json" through the search paths (the code keeps the
    // effect file's own name). A missing or malformed file is one log line;
    // the effect then runs on the default settings, which end, so a one-shot
    // effect still removes itself.
    static core::RefPtr<ParticleSystem> create(std::string_view file);
    static core::RefPtr<ParticleSystem> createWithSettings(const ParticleSettings& settings);
    ParticleSystem() = default;

    const std::string& getFile() const { return _file; }
    const ParticleSettings& getSettings() const { return _settings; }

    // Starts emitting again from the beginning; living particles are dropped.
    void resetSystem();
    // Stops emitting; living particles live out their life.
    void stopSystem();
    void start() { resetSystem(); }
    void stop() { stopSystem(); }
    // Emitting.
    bool isActive() const { return _active; }
    // Not emitting and no particle left. Frame times add up with rounding,
    // so a particle dies within a nanosecond of its end.
    bool isFinished() const { return !_active && _time + 1e-9 >= _aliveUntil; }

    void setAutoRemoveOnFinish(bool remove) { _autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }

    void setDuration(double seconds) { _settings.duration = seconds < 0 ? DURATION_INFINITY : seconds; }
    double getDuration() const { return _settings.duration; }
    // Applies to the particles emitted from now on.
    void setLife(double seconds) { _settings.life = seconds < 0 ? 0 : seconds; }
    double getLife() const { return _settings.life; }
    void setLifeVar(double seconds) { _settings.lifeVar = seconds < 0 ? 0 : seconds; }
    double getLifeVar() const { return _settings.lifeVar; }
    void setBlendAdditive(bool additive) { _settings.blendAdditive = additive; }
    bool isBlendAdditive() const { return _settings.blendAdditive; }

    // The particles alive now, in the node's space: where each one is and how
    // far through its life (0..1). The same time gives the same particles.
    struct Particle {
        Vec2 position;
        double age;  // 0 at birth, 1 at death
    };
    std::vector<Particle> particles() const;

    void update(double dt) override;
    void onEnter() override;
    void onExit() override;

    // Bounds on what a file may ask for.
    static constexpr int kMaxParticles = 10000;
    static constexpr double kMaxSeconds = 3600;

protected:
    core::RefPtr<Node> createCloneInstance() const override;

private:
    void emitUntil(double time);

    std::string _file;
    ParticleSettings _settings;
    bool _active = true;
    bool _autoRemove = false;
    double _time = 0;       // seconds this system has run
    double _elapsed = 0;    // seconds since the last reset
    double _aliveUntil = 0; // when the last particle emitted so far dies
    double _emitStart = 0;  // when the running emission began
    double _emitEnd = -1;   // when it ended (below _emitStart: it has not)
};

}  // namespace engine

/*
 * Works out a particle effect from time alone: no particle is stored or moved from frame to frame.
 * A JSON file is checked into ParticleSettings, update() advances the clock and notes when
 * emission ends and when the last particle dies, and particles() derives each living particle from
 * its number, its birth time and a fixed hash. The emission window, _emitStart to _emitEnd, links
 * the two: update(), resetSystem() and stopSystem() set it and particles() reads it.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Speeds, sizes and pulls beyond this are a broken file.
constexpr double kMaxDistance = 100000;

// A fixed number in [0, 1) for particle n's property k: the same particle
// looks the same in every frame.
double spread(uint64_t n, uint64_t k) {
    // The added constant matters for n = 0, k = 0: from zero, the shifts and products below would
    // stay at zero.
    uint64_t x = n * 0x9E3779B97F4A7C15ull + k * 0xBF58476D1CE4E5B9ull + 0x94D049BB133111EBull;
    x ^= x >> 31;
    x *= 0xD6E8FEB86721F4BBull;
    x ^= x >> 29;
    // Dropping 11 bits leaves 53, which a double holds exactly, so the quotient can't round up to
    // 1.
    return double(x >> 11) / double(1ull << 53);
}

// A number within [low, high], or nothing when the member is there but is
// not one; absent members keep the default.
bool readSeconds(const core::Json& doc, const char* key, double low, double& out) {
    const core::Json& j = core::member(doc, key);
    if (j.is_null()) return true;
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || v < low || v > ParticleSystem::kMaxSeconds) return false;
    out = v;
    return true;
}

// Members are written into s as they are read, so after a false return s may be half changed and
// the caller must drop it.
bool readSettings(const core::Json& doc, ParticleSettings& s) {
    if (!doc.is_object()) return false;
    // The low bound is -1, so -0.5 passes here and the next line makes it exactly
    // DURATION_INFINITY; -2 rejects the whole file.
    if (!readSeconds(doc, "duration", ParticleSystem::DURATION_INFINITY, s.duration)) return false;
    if (s.duration < 0) s.duration = ParticleSystem::DURATION_INFINITY;
    if (!readSeconds(doc, "life", 0, s.life) || !readSeconds(doc, "lifeVariance", 0, s.lifeVar)) return false;
    const core::Json& total = core::member(doc, "maxParticles");
    if (!total.is_null()) {
        // The range is checked at 64 bits, before the value is narrowed to int.
        if (!total.is_number_integer() || total.get<int64_t>() < 0 || total.get<int64_t>() > ParticleSystem::kMaxParticles)
            return false;
        s.totalParticles = static_cast<int>(total.get<int64_t>());
    }
    const core::Json& additive = core::member(doc, "blendAdditive");
    if (!additive.is_null()) {
        if (!additive.is_boolean()) return false;
        s.blendAdditive = additive.get<bool>();
    }
    auto number = [&doc](const char* key, double low, double high, double& out) {
        const core::Json& j = core::member(doc, key);
        if (j.is_null()) return true;
        if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < low || j.get<double>() > high) return false;
        out = j.get<double>();
        return true;
    };
    auto numbers = [&doc](const char* key, size_t count, double limit, double* out) {
        const core::Json& j = core::member(doc, key);
        if (j.is_null()) return true;
        if (!j.is_array() || j.size() != count) return false;
        for (size_t i = 0; i < count; ++i) {
            if (!j[i].is_number() || !std::isfinite(j[i].get<double>()) || std::fabs(j[i].get<double>()) > limit) return false;
            out[i] = j[i].get<double>();
        }
        return true;
    };
    // The current settings are the starting values, so an absent member writes back what was
    // already there.
    double gravity[2] = {s.gravity.x, s.gravity.y};
    double colours[2][4] = {{double(s.startColor.r), double(s.startColor.g), double(s.startColor.b), double(s.startColor.a)},
                            {double(s.endColor.r), double(s.endColor.g), double(s.endColor.b), double(s.endColor.a)}};
    if (!number("speed", 0, kMaxDistance, s.speed) || !number("speedVariance", 0, kMaxDistance, s.speedVar) ||
        !number("angle", -360, 360, s.angle) || !number("angleVariance", 0, 360, s.angleVar) ||
        !number("startSize", 0, kMaxDistance, s.startSize) || !number("endSize", 0, kMaxDistance, s.endSize) ||
        !numbers("gravity", 2, kMaxDistance, gravity) || !numbers("startColor", 4, 255, colours[0]) ||
        !numbers("endColor", 4, 255, colours[1]))
        return false;
    s.gravity = {gravity[0], gravity[1]};
    auto colour = [](const double* c) {
        // Rounds to the nearest step, so 127.6 becomes 128; the clamp keeps the cast to a byte in
        // range.
        auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
        return Color4B{byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])};
    };
    s.startColor = colour(colours[0]);
    s.endColor = colour(colours[1]);
    const core::Json& texture = core::member(doc, "texture");
    if (!texture.is_null()) {
        if (!texture.is_string()) return false;
        s.texture = texture.get<std::string>();
    }
    return true;
}

}  // namespace

core::RefPtr<ParticleSystem> ParticleSystem::create(std::string_view file) {
    ParticleSettings settings;
    const std::string path = std::string(file) + ".json";
    if (file.empty()) {
        // An effect named by no file (a layout's bare particle node) has the defaults.
    } else if (!theFileUtils().isFileExist(path)) {
        GC_WARN("particles: {} not found", path);
    } else {
        // Read into a separate object, so a file that fails halfway leaves the defaults untouched.
        ParticleSettings read;
        const auto doc = core::parseJson(theFileUtils().getStringFromFile(path));
        if (doc && readSettings(*doc, read))
            settings = std::move(read);
        else
            GC_WARN("particles: {} is not a particle file", path);
    }
    auto system = createWithSettings(settings);
    system->_file = std::string(file);
    return system;
}

core::RefPtr<ParticleSystem> ParticleSystem::createWithSettings(const ParticleSettings& settings) {
    auto system = core::make<ParticleSystem>();
    system->_settings = settings;
    return system;
}

// The clock runs on and only the window moves. A reset at _time 5 gives _emitStart 5 and _emitEnd
// 4, and an end below the start means that emission is still running.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _aliveUntil = _time;
    _emitStart = _time;
    _emitEnd = _time - 1;
}

void ParticleSystem::stopSystem() {
    // The test keeps a second stop, or one after the duration ran out, from moving the end later
    // and adding particles.
    if (_active) _emitEnd = _time;
    _active = false;
}

std::vector<ParticleSystem::Particle> ParticleSystem::particles() const {
    std::vector<Particle> out;
    const ParticleSettings& s = _settings;
    if (s.totalParticles <= 0 || s.life + s.lifeVar <= 0) return out;
    // Particles leave one after another, totalParticles in one life, numbered from the emission's start.
    const double gap = std::max(s.life, 1e-3) / s.totalParticles;
    const double end = _emitEnd >= _emitStart ? _emitEnd : _time;
    const double oldest = std::max(_emitStart, _time - s.life - s.lifeVar);
    // Skips the numbers that even the longest life can't keep alive. With start 0, _time 10, life
    // 1, no variance and a gap of 0.02, the loop begins at 9 / 0.02 = 450 instead of 0. The small
    // subtraction stops a rounding error from lifting ceil past a particle.
    const auto first = static_cast<uint64_t>(std::max(0.0, std::ceil((oldest - _emitStart) / gap - 1e-9)));
    for (uint64_t n = first; out.size() < size_t(kMaxParticles); ++n) {
        const double born = _emitStart + n * gap;
        if (born > end + 1e-9 || born > _time + 1e-9) break;
        // The variance only lengthens a life, so life + lifeVar is a true upper bound here and in
        // emitUntil().
        const double life = s.life + s.lifeVar * spread(n, 0);
        const double t = _time - born;
        if (life <= 0 || t >= life) continue;
        // 2 * spread - 1 runs from -1 up to 1, so the variance works both ways; a speed below zero
        // becomes 0 rather than a reversed direction.
        const double speed = std::max(0.0, s.speed + s.speedVar * (2 * spread(n, 1) - 1));
        const double angle = (s.angle + s.angleVar * (2 * spread(n, 2) - 1)) * M_PI / 180;
        const Vec2 at{speed * std::cos(angle) * t + 0.5 * s.gravity.x * t * t,
                      speed * std::sin(angle) * t + 0.5 * s.gravity.y * t * t};
        out.push_back({at, t / life});
    }
    return out;
}

void ParticleSystem::emitUntil(double time) {
    // Taking the greater time means that a life shortened later never brings the recorded end
    // forward. With no particles to emit nothing is recorded, and the effect finishes as soon as
    // emission stops.
    if (_settings.totalParticles > 0) _aliveUntil = std::max(_aliveUntil, time + _settings.life + _settings.lifeVar);
}

void ParticleSystem::update(double dt) {
    if (dt < 0) dt = 0;
    _time += dt;
    if (_active) {
        _elapsed += dt;
        // An infinite duration is negative and never enters here. With duration 1 and _elapsed
        // going from 0.99 to 1.02, emission ended 0.02 before _time, so the end doesn't depend on
        // the frame length.
        if (_settings.duration >= 0 && _elapsed >= _settings.duration) {
            // Emission ended inside this frame, at the duration.
            emitUntil(_time - (_elapsed - _settings.duration));
            _emitEnd = _time - (_elapsed - _settings.duration);
            _active = false;
        } else {
            emitUntil(_time);
        }
    }
    // Tested after the emission step, so an effect can leave in the very frame that finishes it.
    if (_autoRemove && isFinished() && getParent()) {
        core::RefPtr<Node> self(this);  // the parent may hold the last reference
        removeFromParent();
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// The clock isn't copied: a clone starts emitting from its own time zero, however far the source
// has run.
core::RefPtr<Node> ParticleSystem::createCloneInstance() const {
    auto copy = createWithSettings(_settings);
    copy->_file = _file;
    copy->_autoRemove = _autoRemove;
    return copy;
}

}  // namespace engine

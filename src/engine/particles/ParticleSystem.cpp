#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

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

bool readSettings(const core::Json& doc, ParticleSettings& s) {
    if (!doc.is_object()) return false;
    if (!readSeconds(doc, "duration", ParticleSystem::DURATION_INFINITY, s.duration)) return false;
    if (s.duration < 0) s.duration = ParticleSystem::DURATION_INFINITY;
    if (!readSeconds(doc, "life", 0, s.life) || !readSeconds(doc, "lifeVariance", 0, s.lifeVar)) return false;
    const core::Json& total = core::member(doc, "maxParticles");
    if (!total.is_null()) {
        if (!total.is_number_integer() || total.get<int64_t>() < 0 || total.get<int64_t>() > ParticleSystem::kMaxParticles)
            return false;
        s.totalParticles = static_cast<int>(total.get<int64_t>());
    }
    const core::Json& additive = core::member(doc, "blendAdditive");
    if (!additive.is_null()) {
        if (!additive.is_boolean()) return false;
        s.blendAdditive = additive.get<bool>();
    }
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

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _aliveUntil = _time;
}

void ParticleSystem::stopSystem() { _active = false; }

void ParticleSystem::emitUntil(double time) {
    if (_settings.totalParticles > 0) _aliveUntil = std::max(_aliveUntil, time + _settings.life + _settings.lifeVar);
}

void ParticleSystem::update(double dt) {
    if (dt < 0) dt = 0;
    _time += dt;
    if (_active) {
        _elapsed += dt;
        if (_settings.duration >= 0 && _elapsed >= _settings.duration) {
            // Emission ended inside this frame, at the duration.
            emitUntil(_time - (_elapsed - _settings.duration));
            _active = false;
        } else {
            emitUntil(_time);
        }
    }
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

core::RefPtr<Node> ParticleSystem::createCloneInstance() const {
    auto copy = createWithSettings(_settings);
    copy->_file = _file;
    copy->_autoRemove = _autoRemove;
    return copy;
}

}  // namespace engine

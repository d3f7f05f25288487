/*
 * Holds the settings as one JSON object in memory and moves it to and from a file. The constructor
 * loads the file, getters convert what find returns, and setters go through set, which marks the
 * object dirty only on a real change. flush writes the whole object when it is dirty, and the
 * destructor calls it a last time.
 */
#include "engine/storage/UserDefault.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// A static inside a function is built on first use, whatever the start-up order of other globals.
// Holding a unique_ptr lets destroyInstance empty it and getInstance fill it again.
std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> slot;
    return slot;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<UserDefault>(theFileUtils().getWritablePath() + kFileName);
    return slot.get();
}

void UserDefault::destroyInstance() { instanceSlot().reset(); }

// The empty object exists before load runs, so each early return there leaves a usable store.
UserDefault::UserDefault(std::string filePath)
    : _filePath(std::move(filePath)), _values(new core::Json(core::Json::object())) {
    load();
}

UserDefault::~UserDefault() {
    // Must come before the delete, since flush serialises _values.
    flush();
    delete _values;
}

void UserDefault::load() {
    const auto& fu = theFileUtils();
    const FileUtils::SavedFile file = fu.readSavedFile(_filePath);
    if (file.state == FileUtils::SavedFile::State::Missing) return;
    // The preset reason suits text that parses but is no object, such as a bare array.
    std::string why = file.why.empty() ? "it is not a JSON object" : file.why;
    std::optional<core::Json> parsed;
    if (file.state == FileUtils::SavedFile::State::Read) parsed = core::parseJson(file.text, &why);
    if (!parsed || !parsed->is_object()) {
        // _dirty stays false here, so flush does not write over the damaged file until a value is
        // set.
        GC_ERROR("UserDefault: {} cannot be read ({}); starting empty, {}", _filePath, why,
                 fu.keepDamagedCopyNote(_filePath));
        return;
    }
    *_values = std::move(*parsed);
}

const core::Json* UserDefault::find(std::string_view key) const {
    auto it = _values->find(key);
    return it == _values->end() ? nullptr : &*it;
}

bool UserDefault::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::string UserDefault::getStringForKey(std::string_view key, std::string_view defaultValue) const {
    const core::Json* v = find(key);
    // Null, arrays and objects have no text form here and give the default.
    if (!v || !(v->is_string() || v->is_number() || v->is_boolean())) return std::string(defaultValue);
    return core::jsonText(*v);
}

int64_t UserDefault::getIntegerForKey(std::string_view key, int64_t defaultValue) const {
    const core::Json* v = find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    return core::jsonWhole(*v).value_or(defaultValue);
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) const {
    const core::Json* v = find(key);
    if (!v) return defaultValue;
    auto n = core::jsonNumber(*v);
    return n ? *n : defaultValue;
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) const {
    const core::Json* v = find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        // Only these exact spellings convert; any other text, "TRUE" for one, ends at the default.
        if (s == "true") return true;
        if (s == "false") return false;
    }
    if (v->is_number()) return v->get<double>() != 0;
    return defaultValue;
}

void UserDefault::set(std::string_view key, core::Json value) {
    auto it = _values->find(key);
    // Setting an equal value leaves _dirty alone and saves a write. JSON numbers compare by value,
    // so setting 1.0 over a stored 1 keeps the integer.
    if (it != _values->end() && *it == value) return;
    (*_values)[std::string(key)] = std::move(value);
    _dirty = true;
}

void UserDefault::setStringForKey(std::string_view key, std::string_view value) { set(key, std::string(value)); }
void UserDefault::setIntegerForKey(std::string_view key, int64_t value) { set(key, value); }
void UserDefault::setDoubleForKey(std::string_view key, double value) { set(key, value); }
void UserDefault::setBoolForKey(std::string_view key, bool value) { set(key, value); }

void UserDefault::deleteValueForKey(std::string_view key) {
    auto it = _values->find(key);
    if (it == _values->end()) return;
    _values->erase(it);
    _dirty = true;
}

bool UserDefault::flush() {
    if (!_dirty) return true;
    if (!theFileUtils().writeStringToFile(_values->dump(1), _filePath)) return false;
    // Cleared only after the write succeeded, which is what makes a later flush try again.
    _dirty = false;
    ++_flushes;
    return true;
}

}  // namespace engine

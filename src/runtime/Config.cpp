#include "runtime/Config.h"

#include <algorithm>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace runtime {

namespace {

// Values are kept on one line and read back exactly: backslash, newline,
// carriage return, tab and NUL are escaped everywhere, and a space at either
// end is escaped too, since a reader trims blanks around the value.
std::string escape(std::string_view v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        char c = v[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == '\0') out += "\\0";
        else if (c == ' ' && (i == 0 || i + 1 == v.size())) out += "\\s";
        else out += c;
    }
    return out;
}

bool unescape(std::string_view v, std::string& out) {
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\') {
            out += v[i];
            continue;
        }
        if (++i == v.size()) return false;
        switch (v[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case 's': out += ' '; break;
            default: return false;
        }
    }
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A section and key that the file can hold and give back: one line each,
// nothing a reader trims or takes for a section header, comment or separator.
bool isStorable(std::string_view section, std::string_view name) {
    auto oneLine = [](std::string_view t) {
        return t.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos && trim(t) == t;
    };
    return oneLine(section) && oneLine(name) && !name.empty() && name.find('=') == std::string_view::npos &&
           name.front() != '[' && name.front() != ';' && name.front() != '#';
}

// "Section.Key" -> (Section, Key); a key without a dot lies in the unnamed section.
std::pair<std::string_view, std::string_view> splitKey(std::string_view key) {
    size_t dot = key.find('.');
    if (dot == std::string_view::npos) return {std::string_view(), key};
    return {key.substr(0, dot), key.substr(dot + 1)};
}

}  // namespace

void Config::SetSource(std::string path) {
    _path = std::move(path);
    auto* files = engine::FileUtils::getInstance();
    const auto file = files->readSavedFile(_path);
    if (file.state == engine::FileUtils::SavedFile::State::Missing) {
        LoadFromString({});
        return;
    }
    // A file read in part would lose the rest at the next save: the whole file is kept aside first.
    if (file.state == engine::FileUtils::SavedFile::State::Damaged) {
        LoadFromString({});
        GC_ERROR("config {} cannot be read ({}); read as empty, {}", _path, file.why,
                 files->keepDamagedCopyNote(_path));
    } else if (!LoadFromString(file.text)) {
        GC_ERROR("config {} is damaged; what came before the damage is read, {}", _path,
                 files->keepDamagedCopyNote(_path));
    }
}

bool Config::LoadFromString(std::string_view text) {
    _sections.clear();
    Section* current = &section("");
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // A last line without its newline was cut short: what it holds is not trusted.
        if (end == std::string_view::npos) {
            GC_WARN("config {}: last line is incomplete, ignored", _path);
            return false;
        }
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) {
                GC_WARN("config {}: malformed section line, rest ignored", _path);
                return false;
            }
            current = &section(trim(line.substr(1, line.size() - 2)));
            continue;
        }
        size_t eq = line.find('=');
        std::string value;
        if (eq == std::string_view::npos || eq == 0 || !unescape(trim(line.substr(eq + 1)), value) ||
            line.find('\0') != std::string_view::npos) {
            GC_WARN("config {}: malformed line, rest ignored", _path);
            return false;
        }
        std::string name(trim(line.substr(0, eq)));
        auto it = std::find_if(current->keys.begin(), current->keys.end(), [&](auto& kv) { return kv.first == name; });
        if (it != current->keys.end()) it->second = std::move(value);
        else current->keys.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

Config::Section& Config::section(std::string_view name) {
    for (auto& s : _sections)
        if (s.name == name) return s;
    _sections.push_back(Section{std::string(name), {}});
    return _sections.back();
}

const std::string* Config::find(std::string_view key) const {
    auto [sec, name] = splitKey(key);
    for (const auto& s : _sections) {
        if (s.name != sec) continue;
        for (const auto& kv : s.keys)
            if (kv.first == name) return &kv.second;
    }
    return nullptr;
}

bool Config::HasKey(std::string_view key) const { return find(key) != nullptr; }

std::string Config::GetStringDefault(std::string_view key, std::string_view fallback) const {
    const std::string* v = find(key);
    return v ? *v : std::string(fallback);
}

int64_t Config::GetIntDefault(std::string_view key, int64_t fallback) const {
    const std::string* v = find(key);
    if (!v) return fallback;
    return core::parseWhole(*v).value_or(fallback);
}

bool Config::GetBoolDefault(std::string_view key, bool fallback) const {
    const std::string* v = find(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    return fallback;
}

void Config::SetString(std::string_view key, std::string_view value) {
    auto [sec, name] = splitKey(key);
    if (!isStorable(sec, name)) {
        GC_WARN("config {}: key \"{}\" cannot be stored in an INI file, not set", _path, key);
        return;
    }
    Section& s = section(sec);
    for (auto& kv : s.keys)
        if (kv.first == name) {
            kv.second = std::string(value);
            return;
        }
    s.keys.emplace_back(std::string(name), std::string(value));
}

void Config::SetInt(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }
void Config::SetBool(std::string_view key, bool value) { SetString(key, value ? "true" : "false"); }

void Config::Remove(std::string_view key) {
    auto [sec, name] = splitKey(key);
    for (auto& s : _sections)
        if (s.name == sec) std::erase_if(s.keys, [&, n = name](auto& kv) { return kv.first == n; });
}

std::string Config::toText() const {
    std::string out;
    // Keys outside any section must come before the first header to stay outside.
    for (const auto& s : _sections)
        if (s.name.empty())
            for (const auto& [k, v] : s.keys) out += k + "=" + escape(v) + "\n";
    for (const auto& s : _sections) {
        if (s.keys.empty() || s.name.empty()) continue;
        out += "[" + s.name + "]\n";
        for (const auto& [k, v] : s.keys) out += k + "=" + escape(v) + "\n";
    }
    return out;
}

bool Config::Save() const {
    if (_path.empty()) {
        GC_WARN("config: Save without a source file");
        return false;
    }
    return engine::FileUtils::getInstance()->writeStringToFile(toText(), _path);
}

}  // namespace runtime

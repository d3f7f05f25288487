#include "app/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <system_error>

#include "core/JsonUtil.h"

namespace app {

namespace {

// Walks a text already known to decode and finds the first key an object has
// twice: the decoder keeps one of the two silently, and a file named on the
// command line says what it means once.
class DuplicateKeys : public nlohmann::json_sax<core::Json> {
public:
    std::optional<std::string> found;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        _keys.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (!_keys.back().insert(k).second) {
            found = k;
            return false;
        }
        return true;
    }
    bool end_object() override {
        _keys.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<std::set<std::string>> _keys;
};

// The number of keys each object of a text already known to decode has, in
// the order the objects open. Every ':' outside a string follows a key of
// the innermost open object, so a scan of the characters is enough.
std::vector<size_t> keysPerObject(std::string_view text) {
    std::vector<size_t> counts;
    std::vector<size_t> open;  // places in counts of the objects open here
    std::vector<bool> isObject;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '{':
                open.push_back(counts.size());
                counts.push_back(0);
                isObject.push_back(true);
                break;
            case '[': isObject.push_back(false); break;
            // Guarded all the same: a text that does not close what it opens
            // never reaches here, but costs nothing to survive.
            case '}':
                if (!open.empty()) open.pop_back();
                if (!isObject.empty()) isObject.pop_back();
                break;
            case ']':
                if (!isObject.empty()) isObject.pop_back();
                break;
            case ':':
                if (!isObject.empty() && isObject.back() && !open.empty()) ++counts[open.back()];
                break;
            default: break;
        }
    }
    return counts;
}

// Whether every object of the decoded value, in the order the objects open,
// holds as many keys as its text has: the decoder keeps one of two equal
// keys, so an object short of its count had a key twice. Objects are met
// before what they hold, so the first short one comes before any place the
// two orders could part.
bool everyKeyKept(const core::Json& value, const std::vector<size_t>& counts, size_t& next) {
    if (value.is_object()) {
        if (next >= counts.size() || counts[next++] != value.size()) return false;
        for (const auto& member : value.items())
            if (!everyKeyKept(member.value(), counts, next)) return false;
    } else if (value.is_array()) {
        for (const auto& element : value)
            if (!everyKeyKept(element, counts, next)) return false;
    }
    return true;
}

}  // namespace

std::optional<core::Json> readJsonFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = "cannot read '" + path + "': it is a folder";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot read '" + path + "': no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > core::kJsonMaxBytes) {
        error = "cannot read '" + path + "': " + std::to_string(size) + " bytes, more than the " +
                std::to_string(core::kJsonMaxBytes) + " a JSON file may have";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    // An empty file fails the stream copy; it is reported as not JSON below.
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto json = core::parseJson(text.view(), &why);
    if (!json) {
        error = "'" + path + "' is not JSON: " + why;
        return json;
    }
    // Counted first, cheaply; only a file with a key twice is read again to
    // name the key.
    const std::vector<size_t> counts = keysPerObject(text.view());
    size_t next = 0;
    if (everyKeyKept(*json, counts, next) && next == counts.size()) return json;
    DuplicateKeys keys;
    core::Json::sax_parse(text.view(), &keys);
    if (keys.found) {
        error = "'" + path + "' has the key \"" + *keys.found + "\" twice in one object";
        return std::nullopt;
    }
    return json;
}

}  // namespace app

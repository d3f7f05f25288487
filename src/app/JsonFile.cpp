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
    auto json = core::parseJson(text.str(), &why);
    if (!json) {
        error = "'" + path + "' is not JSON: " + why;
        return json;
    }
    DuplicateKeys keys;
    core::Json::sax_parse(text.str(), &keys);
    if (keys.found) {
        error = "'" + path + "' has the key \"" + *keys.found + "\" twice in one object";
        return std::nullopt;
    }
    return json;
}

}  // namespace app

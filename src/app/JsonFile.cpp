#include "app/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "core/JsonUtil.h"

namespace app {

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
    if (!json) error = "'" + path + "' is not JSON: " + why;
    return json;
}

}  // namespace app

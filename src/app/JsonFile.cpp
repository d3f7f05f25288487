#include "app/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <filesystem>

namespace app {

std::optional<core::Json> readJsonFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read '" + path + "': no such file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        // An empty file fails the stream copy too; it is reported as not JSON below.
        if (!in.is_open()) {
            error = "cannot read '" + path + "'";
            return std::nullopt;
        }
    }
    try {
        return core::Json::parse(text.str());
    } catch (const core::Json::parse_error& e) {
        error = "'" + path + "' is not JSON: " + e.what();
        return std::nullopt;
    }
}

}  // namespace app

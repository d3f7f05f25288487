/*
 * Reads a settings file and folds the file its localPlaza section includes into that section,
 * throwing if either is not a JSON object.
 */
#include "support/runtime/ShippedSettings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/JsonUtil.h"
#include "runtime/local/LocalSettings.h"

namespace support {

namespace {

core::Json readSettingsFolder(const std::string& file) {
    std::ifstream in(std::string(GC_RES_DIR) + "/settings/" + file, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened raises nothing here; it only leaves the text empty for
    // parseJson.
    text << in.rdbuf();
    auto json = core::parseJson(text.str());
    if (!json || !json->is_object()) throw std::runtime_error("res/settings/" + file + " is not a JSON object");
    return *json;
}

}  // namespace

core::Json shippedSettings(const std::string& file) {
    core::Json settings = readSettingsFolder(file);
    core::Json& plaza = settings["localPlaza"];
    // Just one level is followed: an include named inside the included file is not loaded.
    if (const core::Json& include = core::member(plaza, runtime::local::kIncludeKey); include.is_string())
        plaza = runtime::local::mergeLocalPlaza(readSettingsFolder(include.get<std::string>()), plaza);
    return settings;
}

}  // namespace support

/*
 * Decides which configuration rows this build shows. load stores the channel and platform in one
 * static State, either on the first question or earlier with given values, and a later load
 * replaces them. filterTableConfig puts each row through keepsRow, which joins the channel,
 * platform and guest tests; dropRowsAbsentOnChannel is a separate pass with an exact channel test.
 * Both rebuild the list by moving the kept rows.
 */
#include "marlinor/Common/ConfigFilter.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "marlinor/Common/Utility.h"
#include "runtime/Myself.h"
#include "runtime/RuntimeDefines.h"

namespace marlinor {

namespace {

struct State {
    bool loaded = false;
    std::string channel = "release";
    engine::Application::Platform platform = engine::Application::Platform::OS_LINUX;
};

State& state() {
    static State s;
    return s;
}

const State& loadedState() {
    // An explicit load made before the first question thus wins over the app helper's channel.
    if (!state().loaded) ConfigFilter::load();
    return state();
}

}  // namespace

void ConfigFilter::load() {
    std::string channel = hall::theVexoAppHelper->getAppChannel();
    load(std::move(channel), engine::Application::getInstance()->getTargetPlatform());
}

void ConfigFilter::load(std::string channel, engine::Application::Platform platform) {
    // Written through state(), since loadedState() would call load again while loaded is false.
    state().channel = std::move(channel);
    state().platform = platform;
    state().loaded = true;
}

const std::string& ConfigFilter::appChannel() { return loadedState().channel; }
engine::Application::Platform ConfigFilter::platform() { return loadedState().platform; }

const char* ConfigFilter::platformName(engine::Application::Platform platform) {
    using P = engine::Application::Platform;
    switch (platform) {
        case P::OS_WINDOWS: return "windows";
        case P::OS_LINUX: return "linux";
        case P::OS_MAC: return "mac";
        case P::OS_ANDROID: return "android";
        case P::OS_IPHONE: return "iphone";
        case P::OS_IPAD: return "ipad";
    }
    return "";
}

bool ConfigFilter::isChannelInclude(std::string_view listText) {
    const std::string& channel = appChannel();
    return listText.find(channel) != std::string_view::npos;
}

bool ConfigFilter::isVaildVipLevel(std::optional<int64_t> limit) {
    if (!limit) return true;
    // Strictly below: a limit of 3 needs VIP level 4.
    return *limit < Utility::getSelfVipInfo().level;
}

bool ConfigFilter::isPlatformesInclude(const core::Json& row) {
    const core::Json& excluded = core::member(row, "excludePlatformes");
    // True means the row is kept, so a row without an exclusion object passes. With "android" set
    // to true in it, the row is dropped on android alone.
    if (!excluded.is_object()) return true;
    return !core::jsonTruthy(core::member(excluded, platformName(platform())));
}

bool ConfigFilter::channelKeeps(const core::Json& row) {
    const core::Json& exclude = core::member(row, "excludeChannels");
    // Once excludeChannels is present, includeChannels is not read, even if the exclusion does not
    // match: excluding "A" and including "B" keeps the row on channel "C".
    if (!core::isAbsent(exclude)) return !isChannelInclude(core::jsonText(exclude));
    const core::Json& include = core::member(row, "includeChannels");
    if (!core::isAbsent(include)) return isChannelInclude(core::jsonText(include));
    return true;
}

bool ConfigFilter::guestKeeps(const core::Json& row) {
    if (!core::jsonTruthy(core::member(row, "isNotVisibleForGuest"))) return true;
    // The user type is read at each test and not stored like the channel. Rows dropped for a guest
    // are gone from the list, so another user needs it filtered afresh from its source.
    return !(runtime::theMyself->GetUserType() == runtime::UT_GUEST);
}

bool ConfigFilter::keepsRow(const core::Json& row) { return channelKeeps(row) && isPlatformesInclude(row) && guestKeeps(row); }

void ConfigFilter::dropRowsAbsentOnChannel(core::Json& list) {
    auto absent = [](const core::Json& row) {
        const core::Json& channels = core::member(row, "absentOnChannels");
        if (!channels.is_array()) return false;
        // Compared for equality, so "Mi" does not drop the row on channel "XiaoMi"; entries that
        // are not text are passed over.
        for (const auto& c : channels)
            if (c.is_string() && c.get<std::string>() == appChannel()) return true;
        return false;
    };
    if (list.is_array()) {
        // Each row is tested before it is moved out. The kept array closes up: when row 1 of three
        // is dropped, the old row 2 stands at index 1.
        core::Json kept = core::Json::array();
        for (auto& row : list)
            if (!absent(row)) kept.push_back(std::move(row));
        list = std::move(kept);
    } else if (list.is_object()) {
        core::Json kept = core::Json::object();
        for (auto& [k, row] : list.items())
            if (!absent(row)) kept[k] = std::move(row);
        list = std::move(kept);
    }
}

void ConfigFilter::filterTableConfig(core::Json& list) {
    if (list.is_array()) {
        core::Json kept = core::Json::array();
        for (auto& row : list)
            if (keepsRow(row)) kept.push_back(std::move(row));
        list = std::move(kept);
    } else if (list.is_object()) {
        // Rows of an object keep their names, so a lookup by key still finds them after the
        // filtering.
        core::Json kept = core::Json::object();
        for (auto& [k, row] : list.items())
            if (keepsRow(row)) kept[k] = std::move(row);
        list = std::move(kept);
    }
}

}  // namespace marlinor

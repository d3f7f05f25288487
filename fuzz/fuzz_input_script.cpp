// Input scripts over any text: a script is read or refused with a sentence
// naming the step, and every step read has its seconds in range.
#include <cmath>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/InputScript.h"
#include "core/JsonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    auto json = core::parseJson(fuzz::text(data, size));
    if (!json) return 0;
    std::string error;
    auto script = app::InputScript::fromJson(*json, error);
    fuzz::check(script.has_value() || !error.empty());
    if (script)
        for (const auto& step : script->steps())
            fuzz::check(std::isfinite(step.seconds) && step.seconds >= 0 && step.seconds <= 86400);
    return 0;
}

/*
 * Turns a decoded JSON document into a list of input steps, and renders a step back as a short
 * line for messages. load reads the file, fromJson checks the outer object and numbers the steps,
 * and readStep checks one step object and fills its fields. Reading stops at the first bad step
 * and gives back no script, so a caller gets the whole list or nothing. The reason travels in the
 * shared error string.
 */
#include "app/InputScript.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Counted.h"
#include "app/JsonFile.h"
#include "engine/scene/TextMetrics.h"

namespace app {

// Names are dumped as JSON, so quotes and line breaks in them come out escaped. An index of 0 is
// left out of a tap: index 2 on ok gives tap "ok" #2, index 0 just tap "ok".
std::string InputStep::describe() const {
    std::string what;
    switch (kind) {
        case Kind::Tap:
            what = "tap " + core::Json(widget).dump() + (index ? " #" + std::to_string(index) : "");
            break;
        // Never the text itself: a script may type a password, and this line is logged.
        case Kind::Type:
            what = "type " + counted(static_cast<int64_t>(engine::TextMetrics::characterCount(text)), "character") +
                   " into " + core::Json(widget).dump();
            break;
        case Kind::Back: what = "back"; break;
        case Kind::Hold:
            what = fmt::format("hold [{}, {}] for {} s", x, y, seconds);
            break;
        case Kind::Wait: what = "wait " + core::Json(seconds).dump(); break;
        case Kind::Open: what = "open " + core::Json(widget).dump(); break;
    }
    return "step " + std::to_string(number) + " (" + what + ")";
}

namespace {

// isAction compares keys with this list, while readStep ends its chain of branches in an else that
// takes whatever is left as a wait. A word added here needs its own branch there.
const char* const kActions[] = {"tap", "type", "back", "hold", "wait", "open"};

// A day of client time is longer than any scripted run; more is a typo.
constexpr double kMaxSeconds = 86400;

// Both ends are allowed: 0 and 86400 pass, -1 and 86400.5 do not. The type test has to come first,
// because get<double> throws on a string or an object.
bool isSeconds(const core::Json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 && v.get<double>() <= kMaxSeconds;
}

bool isAction(const std::string& key) {
    for (const char* a : kActions)
        if (key == a) return true;
    return false;
}

// One step object; false with error set when it is not a step we can run.
bool readStep(const core::Json& j, InputStep& step, std::string& error) {
    const std::string where = "step " + std::to_string(step.number);
    if (!j.is_object()) {
        error = where + " is not an object";
        return false;
    }
    std::string action;
    // All keys are looked at before any value is read, so the checks below can rely on one known
    // action. A step with both tap and wait is refused, not run as two steps.
    for (const auto& [key, value] : j.items()) {
        if (isAction(key)) {
            if (!action.empty()) {
                error = where + " has both \"" + action + "\" and \"" + key + "\"";
                return false;
            }
            action = key;
        } else if (key != "text" && key != "seconds" && key != "index") {
            // A misspelt key would otherwise make a step silently do something else.
            error = where + " has an unknown key \"" + key + "\"";
            return false;
        }
    }
    if (action.empty()) {
        error = where + " has none of \"tap\", \"type\", \"back\", \"hold\", \"wait\", \"open\"";
        return false;
    }
    // at cannot miss here, since action was copied from a key of this same object.
    const core::Json& v = j.at(action);
    if (action == "tap" || action == "type" || action == "open") {
        if (!v.is_string() || v.get<std::string>().empty()) {
            error = where + ": \"" + action + "\" needs a " + (action == "open" ? "screen" : "widget") + " name";
            return false;
        }
        step.widget = v.get<std::string>();
    }
    if (action == "tap" || action == "type") {
        // A path is names joined by slashes, none of them empty: a/b passes, while /a, a/ and a//b
        // fail. front and back need the non-empty string ensured above. The name in an open step
        // is not a path and skips this test.
        if (step.widget.front() == '/' || step.widget.back() == '/' || step.widget.find("//") != std::string::npos) {
            error = where + ": \"" + action + "\" has an empty name in its path";
            return false;
        }
        if (auto i = j.find("index"); i != j.end()) {
            // 2.0 and "2" fail the integer test. An unsigned number too large for int64_t turns
            // negative when read and fails the lower bound. Only then is the cast to int below
            // without loss.
            if (!i->is_number_integer() || i->get<int64_t>() < 1 || i->get<int64_t>() > 1000) {
                error = where + ": \"index\" needs a whole number, 1 to 1000";
                return false;
            }
            step.index = static_cast<int>(i->get<int64_t>());
        }
    } else if (j.contains("index")) {
        error = where + ": only \"tap\" and \"type\" take an \"index\"";
        return false;
    }
    if (action == "tap") {
        step.kind = InputStep::Kind::Tap;
    } else if (action == "open") {
        step.kind = InputStep::Kind::Open;
    } else if (action == "type") {
        auto t = j.find("text");
        if (t == j.end() || !t->is_string()) {
            error = where + ": \"type\" needs a \"text\"";
            return false;
        }
        step.kind = InputStep::Kind::Type;
        step.text = t->get<std::string>();
    } else if (action == "back") {
        // Only the JSON value true is equal here; false, 1 and the string "true" are refused.
        if (v != true) {
            error = where + ": \"back\" takes true";
            return false;
        }
        step.kind = InputStep::Kind::Back;
    } else if (action == "hold") {
        // The tests run left to right, so v is known to be an array of two before v[0] and v[1]
        // are read.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>())) {
            error = where + ": \"hold\" needs a point [x, y]";
            return false;
        }
        auto t = j.find("seconds");
        if (t == j.end() || !isSeconds(*t)) {
            error = where + ": \"hold\" needs \"seconds\", 0 to 86400";
            return false;
        }
        step.kind = InputStep::Kind::Hold;
        step.x = v[0].get<double>();
        step.y = v[1].get<double>();
        step.seconds = t->get<double>();
    } else {
        // Only wait is left. Its length is the value of the action key itself, where hold takes it
        // from seconds.
        if (!isSeconds(v)) {
            error = where + ": \"wait\" needs a number of seconds, 0 to 86400";
            return false;
        }
        step.kind = InputStep::Kind::Wait;
        step.seconds = v.get<double>();
    }
    // A known key on the wrong action is an error too: {"tap": "ok", "text": "hi"} fails instead
    // of losing its text without notice.
    if (step.kind != InputStep::Kind::Type && j.contains("text")) {
        error = where + ": only \"type\" takes a \"text\"";
        return false;
    }
    if (step.kind != InputStep::Kind::Hold && j.contains("seconds")) {
        error = where + ": only \"hold\" takes \"seconds\"";
        return false;
    }
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::fromJson(const core::Json& json, std::string& error) {
    // Other keys beside steps are ignored, and an empty array gives a valid script with no steps.
    if (!json.is_object() || !json.contains("steps") || !json.at("steps").is_array()) {
        error = "an input script is an object with a \"steps\" array";
        return std::nullopt;
    }
    InputScript script;
    int number = 0;
    for (const auto& j : json.at("steps")) {
        InputStep step;
        // Set before readStep runs, because its messages use the number: a fault in the third
        // object reads step 3.
        step.number = ++number;
        if (!readStep(j, step, error)) return std::nullopt;
        script._steps.push_back(std::move(step));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    auto json = readJsonFile(path, error);
    if (!json) return std::nullopt;
    auto script = fromJson(*json, error);
    // Only faults in the content get the path put in front; a failed read has returned above with
    // a message that names the file.
    if (!script) error = "input script '" + path + "': " + error;
    return script;
}

}  // namespace app

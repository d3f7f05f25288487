#pragma once
// An automation script: steps run one after another on the client clock, each
// a tap on a widget by name, text typed into a widget, the back key, a touch
// held down at a point, or a wait. The file format is in docs/input-script.md.
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"

namespace app {

struct InputStep {
    enum class Kind { Tap, Type, Back, Hold, Wait, Open };
    Kind kind = Kind::Wait;
    std::string widget;  // tap, type: a name, or a path of names ("bg_img/btn_close"); open: the screen's registered name
    int index = 0;       // tap, type: the index-th visible match in drawing order (1-based); 0: the one on top
    std::string text;    // type
    double seconds = 0;  // wait, hold
    double x = 0, y = 0; // hold: the point in the design space
    int number = 0;      // 1-based place in the script, for messages

    // "step 3 (tap \"btn_ok\")"; a typed text shows as its length only.
    std::string describe() const;
};

class InputScript {
public:
    // nullopt with error set when the script is malformed; error names the step.
    static std::optional<InputScript> fromJson(const core::Json& json, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    const std::vector<InputStep>& steps() const { return _steps; }

private:
    std::vector<InputStep> _steps;
};

}  // namespace app

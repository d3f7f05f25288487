#pragma once
// How large a text is once laid out. The desktop backend installs real font
// metrics; headless, an estimate stands in: a wide (CJK) character is one
// font size wide, any other half of it, a line 1.2 font sizes high.
#include <functional>
#include <string>

#include "engine/scene/Geometry.h"

namespace engine {

class TextMetrics {
public:
    // maxWidth 0: one line per line break, no wrapping.
    using Measure = std::function<Size(const std::string& text, const std::string& font, double fontSize, double maxWidth)>;
    static void setMeasure(Measure m);
    static Size measure(const std::string& text, const std::string& font, double fontSize, double maxWidth = 0);
    static Size estimate(const std::string& text, double fontSize, double maxWidth);
    // UTF-8 characters (not bytes).
    static size_t characterCount(const std::string& text);
};

}  // namespace engine

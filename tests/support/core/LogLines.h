#pragma once
// What the log receives while this lives, one entry a line; the sink that
// was there before is put back at its end.
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"

namespace core::test {

struct LogLines {
    std::vector<std::string> lines;
    LogSink previous;
    LogLines() : previous(setLogSink([this](LogLevel, const std::string& l) { lines.push_back(l); })) {}
    ~LogLines() { setLogSink(previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    bool has(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // How many lines hold text.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace core::test

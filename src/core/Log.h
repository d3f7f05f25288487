#pragma once
// The developer log. Every line passes through redactSecrets before it reaches
// a sink, so a session key, password, token or salt is never printed.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace core {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, const std::string&)>;

void logLine(LogLevel level, std::string_view text);
inline void log(std::string_view text) { logLine(LogLevel::Info, text); }

// The formatted log function of the start-up: a format text and its values.
template <class... A>
void logf(fmt::format_string<A...> format, A&&... args) {
    logLine(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void logAt(LogLevel level, fmt::format_string<A...> format, A&&... args) {
    logLine(level, fmt::format(format, std::forward<A>(args)...));
}

void setLogLevel(LogLevel minimum);
LogLevel logLevel();
// Replaces the sink (stderr by default); returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Masks the values of secret keys in URLs, form bodies, JSON texts and "name: value" lines.
std::string redactSecrets(std::string_view text);
// Adds a literal secret (a salt read from settings, the live session key) to mask wherever it appears.
void addSecretLiteral(std::string secret);
void clearSecretLiterals();

}  // namespace core

#define GC_LOG(...) ::core::logLine(::core::LogLevel::Info, ::fmt::format(__VA_ARGS__))
#define GC_LOGD(...) ::core::logLine(::core::LogLevel::Debug, ::fmt::format(__VA_ARGS__))
#define GC_WARN(...) ::core::logLine(::core::LogLevel::Warn, ::fmt::format(__VA_ARGS__))
#define GC_ERROR(...) ::core::logLine(::core::LogLevel::Error, ::fmt::format(__VA_ARGS__))

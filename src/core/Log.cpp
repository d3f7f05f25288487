#include "core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <vector>

namespace core {

namespace {

struct LogState {
    LogLevel minimum = LogLevel::Debug;
    LogSink sink;
    std::vector<std::string> literals;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelTag(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

// Key names whose values are secrets, compared case-insensitively against the
// whole key, or as a suffix for the *key / *password / *token families.
bool isSecretKey(std::string_view key) {
    std::string k;
    for (char c : key)
        if (c != '_' && c != '-') k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* exact[] = {"key", "sessionkey", "signkey", "password", "pwd", "passwd", "pass",
                                  "token", "salt", "secret", "sign", "signature", "bankpassword",
                                  "bankpwd", "insurepass", "authorization", "cookie"};
    for (const char* e : exact)
        if (k == e) return true;
    static const char* suffixes[] = {"key", "password", "pwd", "passwd", "token", "salt", "secret"};
    for (const char* s : suffixes) {
        std::string_view sv(s);
        if (k.size() > sv.size() && k.compare(k.size() - sv.size(), sv.size(), sv) == 0) return true;
    }
    return false;
}

// ASCII letters and digits, as the C locale the client runs in counts them,
// without a locale lookup per character of every line.
bool isKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Finds "key=value", "key": "value", "key":value and "key: value" shapes and masks the value.
// A key only counts before a separator, so the scan jumps from one '=' or ':'
// to the next (memchr) and reads the key backwards from there: a line without
// a separator, as most are, is copied whole. Keys are the whole runs of key
// characters, as a forward scan would cut them, none starting inside a value
// already masked.
std::string maskPairs(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    const char* const data = in.data();
    const size_t n = in.size();
    auto nextOf = [&](char c, size_t from) {
        const void* hit = from < n ? std::memchr(data + from, c, n - from) : nullptr;
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : n;
    };
    size_t copied = 0;  // in[0, copied) is in out
    size_t from = 0;    // no key starts before this (the end of the last masked value)
    size_t equals = nextOf('=', 0), colon = nextOf(':', 0);
    while (true) {
        const size_t sep = std::min(equals, colon);
        if (sep >= n) break;
        if (sep == equals) equals = nextOf('=', sep + 1);
        else colon = nextOf(':', sep + 1);
        // Backwards from the separator: spaces, an optional closing quote of a JSON key, the key.
        size_t k = sep;
        while (k > from && data[k - 1] == ' ') --k;
        if (k > from && (data[k - 1] == '"' || data[k - 1] == '\'')) --k;
        const size_t keyEnd = k;
        while (k > from && isKeyChar(data[k - 1])) --k;
        if (k == keyEnd || !isSecretKey(in.substr(k, keyEnd - k))) continue;
        // the separator and the spaces around it are kept
        size_t j = sep + 1;
        while (j < n && data[j] == ' ') ++j;
        out.append(in.substr(copied, j - copied));
        size_t end = j;
        const char open = j < n ? data[j] : '\0';
        if (open == '"' || open == '\'') {
            size_t e = in.find(open, j + 1);
            if (e == std::string_view::npos) e = n;
            out += open;
            out += "***";
            if (e < n) out += open;
            end = std::min(n, e + 1);
        } else {
            while (end < n && data[end] != '&' && data[end] != ',' && data[end] != ' ' && data[end] != '}' &&
                   data[end] != ';' && data[end] != '\n' && data[end] != ']')
                ++end;
            if (end > j) out += "***";
        }
        copied = from = end;
        if (equals < end) equals = nextOf('=', end);
        if (colon < end) colon = nextOf(':', end);
    }
    out.append(in.substr(copied));
    return out;
}

}  // namespace

std::string redactSecrets(std::string_view text) {
    std::string out = maskPairs(text);
    for (const auto& lit : state().literals) {
        if (lit.size() < 4) continue;
        size_t p = 0;
        while ((p = out.find(lit, p)) != std::string::npos) {
            out.replace(p, lit.size(), "***");
            p += 3;
        }
    }
    return out;
}

void addSecretLiteral(std::string secret) {
    auto& l = state().literals;
    if (secret.size() >= 4 && std::find(l.begin(), l.end(), secret) == l.end()) l.push_back(std::move(secret));
}

void clearSecretLiterals() { state().literals.clear(); }

void setLogLevel(LogLevel minimum) { state().minimum = minimum; }
LogLevel logLevel() { return state().minimum; }

LogSink setLogSink(LogSink sink) {
    LogSink old = std::move(state().sink);
    state().sink = std::move(sink);
    return old;
}

void logLine(LogLevel level, std::string_view text) {
    auto& s = state();
    if (level < s.minimum) return;
    std::string line = redactSecrets(text);
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelTag(level), line.c_str());
}

}  // namespace core

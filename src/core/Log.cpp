#include "core/Log.h"

#include <algorithm>
#include <cctype>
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
std::string maskPairs(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        if (!isKeyChar(in[i])) {
            out += in[i++];
            continue;
        }
        size_t ks = i;
        while (i < in.size() && isKeyChar(in[i])) ++i;
        std::string_view key = in.substr(ks, i - ks);
        out.append(key);
        // optional closing quote of a JSON key
        size_t j = i;
        bool quoted = false;
        if (j < in.size() && (in[j] == '"' || in[j] == '\'')) { quoted = true; ++j; }
        size_t sep = j;
        while (j < in.size() && in[j] == ' ') ++j;
        if (j >= in.size() || (in[j] != '=' && in[j] != ':')) continue;
        if (!isSecretKey(key)) continue;
        ++j;
        while (j < in.size() && in[j] == ' ') ++j;
        // the separator and the spaces around it are kept
        out.append(in.substr(i, j - i));
        (void)sep;
        (void)quoted;
        char open = j < in.size() ? in[j] : '\0';
        if (open == '"' || open == '\'') {
            size_t e = in.find(open, j + 1);
            if (e == std::string_view::npos) e = in.size();
            out += open;
            out += "***";
            if (e < in.size()) out += open;
            i = std::min(in.size(), e + 1);
        } else {
            size_t e = j;
            while (e < in.size() && in[e] != '&' && in[e] != ',' && in[e] != ' ' && in[e] != '}' &&
                   in[e] != ';' && in[e] != '\n' && in[e] != ']')
                ++e;
            if (e > j) out += "***";
            i = e;
        }
    }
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

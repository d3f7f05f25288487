/*
 * Turns decoded JSON and raw text into checked numbers, flags and texts, and bounds what reaches
 * the decoder. Numeric text goes through parseNumber, and wholeOf is the gate from double to
 * int64_t. jsonWhole picks its route by the stored type, so a stored integer keeps all its digits
 * there. jsonInt and jsonReal sit on top and swap failure for a fallback.
 */
#include "core/JsonUtil.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace core {

std::optional<double> parseNumber(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    std::string s(text.substr(b, e - b));
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The end test refuses "12px", ERANGE refuses "1e999", and the last two refuse the words "nan"
    // and "inf", which strtod accepts.
    if (end != s.c_str() + s.size() || errno == ERANGE || std::isnan(v) || std::isinf(v)) return std::nullopt;
    return v;
}

bool isAbsent(const Json& j) { return j.is_null() || j.is_discarded(); }

const Json& member(const Json& j, std::string_view key) {
    // This null lives until the program ends, so the returned reference stays valid on a miss and
    // lookups can be nested.
    static const Json null;
    if (!j.is_object()) return null;
    auto it = j.find(key);
    return it == j.end() ? null : *it;
}

std::optional<double> jsonNumber(const Json& j) {
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return parseNumber(j.get_ref<const std::string&>());
    return std::nullopt;
}

namespace {

// Doubles in [-2^63, 2^63) convert to int64_t exactly; the bounds are exact powers of two.
constexpr double kInt64Low = -9223372036854775808.0;
constexpr double kInt64End = 9223372036854775808.0;

std::optional<int64_t> wholeOf(double v, int64_t low, int64_t high) {
    // The negated form also refuses NaN, for which both comparisons are false. The range test must
    // come before the cast, which is undefined for a double outside int64_t.
    if (!(v >= kInt64Low && v < kInt64End) || std::trunc(v) != v) return std::nullopt;
    const auto n = static_cast<int64_t>(v);
    if (n < low || n > high) return std::nullopt;
    return n;
}

std::optional<int64_t> inRange(int64_t n, int64_t low, int64_t high) {
    if (n < low || n > high) return std::nullopt;
    return n;
}

}  // namespace

std::optional<int64_t> parseWhole(std::string_view text, int64_t low, int64_t high) {
    // Plain digits are read exactly (a double would round past 2^53).
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string_view t = text.substr(b, e - b);
    const bool negative = !t.empty() && t.front() == '-';
    std::string_view digits = negative || (!t.empty() && t.front() == '+') ? t.substr(1) : t;
    // Eighteen digits stay below 10^18, so the loop cannot overflow. Longer runs and forms such as
    // "1e3" take the route through parseNumber below.
    if (!digits.empty() && digits.size() <= 18 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        int64_t n = 0;
        for (char c : digits) n = n * 10 + (c - '0');
        return inRange(negative ? -n : n, low, high);
    }
    auto v = parseNumber(text);
    if (!v) return std::nullopt;
    return wholeOf(*v, low, high);
}

std::optional<int64_t> jsonWhole(const Json& j, int64_t low, int64_t high) {
    // is_number_integer is true for unsigned values as well, so this case has to come first; the
    // test against INT64_MAX keeps the cast from turning a large value negative.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return inRange(static_cast<int64_t>(u), low, high);
    }
    if (j.is_number_integer()) return inRange(j.get<int64_t>(), low, high);
    if (j.is_number_float()) return wholeOf(j.get<double>(), low, high);
    if (j.is_string()) return parseWhole(j.get_ref<const std::string&>(), low, high);
    return std::nullopt;
}

int64_t jsonInt(const Json& j, int64_t fallback) {
    // Whole values are taken exactly; the rest go through a double, so 2.9 gives 2, -2.9 gives -2,
    // and 1e300 ends as fallback.
    if (auto n = jsonWhole(j)) return *n;
    auto v = jsonNumber(j);
    if (!v) return fallback;
    return wholeOf(std::trunc(*v), INT64_MIN, INT64_MAX).value_or(fallback);
}

double jsonReal(const Json& j, double fallback) { return jsonNumber(j).value_or(fallback); }

bool jsonTruthy(const Json& j) {
    if (isAbsent(j)) return false;
    if (j.is_boolean()) return j.get<bool>();
    return true;
}

std::string jsonText(const Json& j, std::string_view fallback) {
    if (j.is_string()) return j.get<std::string>();
    if (isAbsent(j)) return std::string(fallback);
    return j.dump();
}

namespace {

// The deepest nesting of arrays and objects in text, outside strings; stops
// counting once past limit. Brackets that do not match are left to the decoder.
size_t nestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string do not count, and an escaped quote does not end the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // The result is then limit + 1, which is enough for the caller's comparison without
            // reading the rest.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Lets a failing branch set the message and return in one statement; error may be null.
std::optional<Json> refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    if (text.size() > kJsonMaxBytes)
        return refuse(error, "the JSON text is " + std::to_string(text.size()) + " bytes, more than the " +
                                 std::to_string(kJsonMaxBytes) + " allowed");
    // The scan is a plain loop with no recursion, so its own stack use does not grow with the
    // depth it measures.
    if (nestingDepth(text, kJsonMaxDepth) > kJsonMaxDepth)
        return refuse(error, "the JSON text is nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
    try {
        // Anything but whitespace after the first value throws too, so the text must be exactly
        // one JSON value.
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        return refuse(error, e.what());
    }
}

// Invalid UTF-8 is written as the replacement character, where dump would throw by default; -1
// keeps the output on one line.
std::string dumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace core

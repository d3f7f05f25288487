#include "core/JsonUtil.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace core {

std::optional<double> parseNumber(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return std::nullopt;
    std::string s(text.substr(b, e - b));
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE || std::isnan(v) || std::isinf(v)) return std::nullopt;
    return v;
}

bool isAbsent(const Json& j) { return j.is_null() || j.is_discarded(); }

const Json& member(const Json& j, std::string_view key) {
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

int64_t jsonInt(const Json& j, int64_t fallback) {
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_unsigned()) return static_cast<int64_t>(j.get<uint64_t>());
    auto n = jsonNumber(j);
    if (!n || *n > 9.2e18 || *n < -9.2e18) return fallback;
    return static_cast<int64_t>(*n);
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

std::optional<Json> parseJson(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string dumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace core

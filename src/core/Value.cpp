#include "core/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace core {

namespace {
std::string formatReal(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
    return Json(d).dump();
}
const Json& nullJson() {
    static const Json n;
    return n;
}
}  // namespace

Value::Value(const Json& j) : _v(std::make_shared<const Json>(j)) {}

bool Value::truthy() const {
    switch (type()) {
        case Type::Nil: return false;
        case Type::Bool: return std::get<bool>(_v);
        case Type::Json: return jsonTruthy(*std::get<std::shared_ptr<const Json>>(_v));
        case Type::Object: return std::get<RefPtr<Ref>>(_v).get() != nullptr;
        default: return true;
    }
}

std::optional<double> Value::number() const {
    switch (type()) {
        case Type::Int: return static_cast<double>(std::get<int64_t>(_v));
        case Type::Real: return std::get<double>(_v);
        case Type::Text: return parseNumber(std::get<std::string>(_v));
        case Type::Json: return jsonNumber(*std::get<std::shared_ptr<const Json>>(_v));
        default: return std::nullopt;
    }
}

int64_t Value::toInt(int64_t fallback) const {
    if (type() == Type::Int) return std::get<int64_t>(_v);
    if (type() == Type::Json) return jsonInt(*std::get<std::shared_ptr<const Json>>(_v), fallback);
    auto n = number();
    if (!n || *n > 9.2e18 || *n < -9.2e18) return fallback;
    return static_cast<int64_t>(*n);
}

double Value::toReal(double fallback) const { return number().value_or(fallback); }

std::string Value::toText(std::string_view fallback) const {
    switch (type()) {
        case Type::Nil: return std::string(fallback);
        case Type::Bool: return std::get<bool>(_v) ? "true" : "false";
        case Type::Int: return std::to_string(std::get<int64_t>(_v));
        case Type::Real: return formatReal(std::get<double>(_v));
        case Type::Text: return std::get<std::string>(_v);
        case Type::Json: return jsonText(*std::get<std::shared_ptr<const Json>>(_v), fallback);
        case Type::Object: return std::string(fallback);
    }
    return std::string(fallback);
}

std::shared_ptr<const Json> Value::sharedJson() const {
    if (type() == Type::Json) return std::get<std::shared_ptr<const Json>>(_v);
    if (_converted) return _converted;
    switch (type()) {
        case Type::Bool: _converted = std::make_shared<const Json>(std::get<bool>(_v)); break;
        case Type::Int: _converted = std::make_shared<const Json>(std::get<int64_t>(_v)); break;
        case Type::Real: _converted = std::make_shared<const Json>(std::get<double>(_v)); break;
        case Type::Text: _converted = std::make_shared<const Json>(std::get<std::string>(_v)); break;
        default: return nullptr;
    }
    return _converted;
}

const Json& Value::json() const {
    auto j = sharedJson();
    return j ? *j : nullJson();
}

Ref* Value::object() const {
    if (type() != Type::Object) return nullptr;
    return std::get<RefPtr<Ref>>(_v).get();
}

bool operator==(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.toReal() == b.toReal();
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Nil: return true;
        case Value::Type::Json: return a.json() == b.json();
        case Value::Type::Object: return a.object() == b.object();
        default: return a._v == b._v;
    }
}

const Value& arg(const Args& args, size_t i) {
    static const Value nil;
    return i < args.size() ? args[i] : nil;
}

}  // namespace core

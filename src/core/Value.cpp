/*
 * Implements the conversions of a tagged value and the lifetime of what its union holds beyond a
 * single word. _type says what a reader sees, while _rep says which union member is alive, and the
 * two change separately: asking for JSON swaps the payload of a const value but leaves its type
 * alone. Readers of scalars and texts therefore go through scalar() and text(), which pick the
 * member by _rep.
 */
#include "core/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace core {

namespace {
std::string formatReal(double d) {
    // The 1e15 bound keeps the cast within int64_t: 3.0 becomes "3", while 0.5 and 1e20 take the
    // JSON form.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
    return Json(d).dump();
}
const Json& nullJson() {
    static const Json n;
    return n;
}
}  // namespace

Value::Value(const Json& j) : _type(Type::Json), _rep(Rep::Json) {
    new (&_p.json) std::shared_ptr<const Json>(std::make_shared<const Json>(j));
}

// Ends the life of the live union member, which the union does not do by itself. _rep still names
// the dead member afterwards, so the caller must put a new payload in place or be ending the
// value.
void Value::destroyHeld() noexcept {
    switch (_rep) {
        case Rep::ScalarJson: _p.scalarJson.~ScalarJson(); break;
        case Rep::Text: _p.text.~basic_string(); break;
        case Rep::TextJson:
        case Rep::Json: _p.json.~shared_ptr(); break;
        case Rep::Scalar:
        case Rep::Object: break;  // destroy() handles these
    }
}

// A copy of a scalar that holds its JSON is a plain scalar: it converts
// again if asked.
void Value::copyHeld(const Value& o) {
    switch (o._rep) {
        case Rep::ScalarJson:
            // The copy constructor has already copied _rep, so it must be reset: with ScalarJson
            // left there, destroy() would run a destructor on a member that was never built.
            _p.word = o._p.scalarJson.word;
            _rep = Rep::Scalar;
            break;
        case Rep::Text: new (&_p.text) std::string(o._p.text); break;
        case Rep::TextJson:
        case Rep::Json: new (&_p.json) std::shared_ptr<const Json>(o._p.json); break;
        case Rep::Scalar:
        case Rep::Object: break;  // the copy constructor handles these
    }
}

// Ends o's member here because the move constructor then calls o.setNil(), which overwrites the
// payload without destroying it.
void Value::moveHeld(Value& o) noexcept {
    switch (o._rep) {
        case Rep::ScalarJson:
            new (&_p.scalarJson) ScalarJson{o._p.scalarJson.word, std::move(o._p.scalarJson.json)};
            o._p.scalarJson.~ScalarJson();
            break;
        case Rep::Text:
            new (&_p.text) std::string(std::move(o._p.text));
            o._p.text.~basic_string();
            break;
        case Rep::TextJson:
        case Rep::Json:
            new (&_p.json) std::shared_ptr<const Json>(std::move(o._p.json));
            o._p.json.~shared_ptr();
            break;
        case Rep::Scalar:
        case Rep::Object: break;  // the move constructor handles these
    }
}

const std::string& Value::text() const {
    return _rep == Rep::Text ? _p.text : _p.json->get_ref<const std::string&>();
}

bool Value::truthy() const {
    switch (type()) {
        case Type::Nil: return false;
        case Type::Bool: return scalar().b;
        case Type::Json: return jsonTruthy(*_p.json);
        case Type::Object: return _p.word.object != nullptr;
        default: return true;
    }
}

std::optional<double> Value::number() const {
    switch (type()) {
        case Type::Int: return static_cast<double>(scalar().i);
        case Type::Real: return scalar().d;
        case Type::Text: return parseNumber(text());
        case Type::Json: return jsonNumber(*_p.json);
        default: return std::nullopt;
    }
}

int64_t Value::toInt(int64_t fallback) const {
    // Taken before number(), since a double would round integers beyond 2^53.
    if (type() == Type::Int) return scalar().i;
    if (type() == Type::Json) return jsonInt(*_p.json, fallback);
    auto n = number();
    if (!n || *n > 9.2e18 || *n < -9.2e18) return fallback;
    return static_cast<int64_t>(*n);
}

double Value::toReal(double fallback) const { return number().value_or(fallback); }

std::string Value::toText(std::string_view fallback) const {
    switch (type()) {
        case Type::Nil: return std::string(fallback);
        case Type::Bool: return scalar().b ? "true" : "false";
        case Type::Int: return std::to_string(scalar().i);
        case Type::Real: return formatReal(scalar().d);
        case Type::Text: return text();
        case Type::Json: return jsonText(*_p.json, fallback);
        case Type::Object: return std::string(fallback);
    }
    return std::string(fallback);
}

std::shared_ptr<const Json> Value::sharedJson() const {
    switch (_rep) {
        case Rep::Json:
        case Rep::TextJson: return _p.json;
        case Rep::ScalarJson: return _p.scalarJson.json;
        case Rep::Object: return nullptr;
        case Rep::Text: {
            // Converted before the text is destroyed: if the allocation throws, the value still
            // holds its text.
            auto converted = std::make_shared<const Json>(_p.text);
            _p.text.~basic_string();
            new (&_p.json) std::shared_ptr<const Json>(std::move(converted));
            _rep = Rep::TextJson;
            return _p.json;
        }
        case Rep::Scalar: break;
    }
    std::shared_ptr<const Json> converted;
    switch (type()) {
        case Type::Bool: converted = std::make_shared<const Json>(_p.word.b); break;
        case Type::Int: converted = std::make_shared<const Json>(_p.word.i); break;
        case Type::Real: converted = std::make_shared<const Json>(_p.word.d); break;
        default: return nullptr;
    }
    // word and scalarJson share storage, so the word is saved before the new member is built over
    // it.
    const Word word = _p.word;
    new (&_p.scalarJson) ScalarJson{word, converted};
    _rep = Rep::ScalarJson;
    return converted;
}

const Json& Value::json() const& {
    // The local pointer ends with this call, but the value keeps its own count, so the reference
    // lasts until the value is changed or destroyed.
    auto j = sharedJson();
    return j ? *j : nullJson();
}

// Int 2 equals Real 2.0, but Text "2" equals neither, and a text never equals JSON holding the
// same string, as the types differ. Objects compare by address.
bool operator==(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.toReal() == b.toReal();
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Nil: return true;
        case Value::Type::Bool: return a.scalar().b == b.scalar().b;
        case Value::Type::Text: return a.text() == b.text();
        case Value::Type::Json: return a.json() == b.json();
        case Value::Type::Object: return a.object() == b.object();
        default: return false;  // numbers are compared above
    }
}

const Value& arg(const Args& args, size_t i) {
    // Static, so the reference returned past the end outlives the call.
    static const Value nil;
    return i < args.size() ? args[i] : nil;
}

}  // namespace core

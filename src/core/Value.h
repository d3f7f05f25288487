#pragma once
// The values handed to handlers: nil, boolean, integer, real, text, shared
// JSON, or a handle to an engine or runtime object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"

namespace core {

class Value {
public:
    enum class Type { Nil, Bool, Int, Real, Text, Json, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _v(b) {}
    Value(int i) : _v(int64_t{i}) {}
    Value(unsigned i) : _v(int64_t{i}) {}
    Value(long i) : _v(int64_t{i}) {}
    Value(long long i) : _v(int64_t{i}) {}
    Value(unsigned long i) : _v(static_cast<int64_t>(i)) {}
    Value(double d) : _v(d) {}
    Value(const char* s) : _v(std::string(s ? s : "")) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(std::string_view s) : _v(std::string(s)) {}
    Value(const Json& j);
    Value(std::shared_ptr<const Json> j) : _v(std::move(j)) {}
    Value(RefPtr<Ref> o) : _v(std::move(o)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Ref, T>>>
    Value(T* o) : _v(RefPtr<Ref>(o)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Ref, T>>>
    Value(const RefPtr<T>& o) : _v(RefPtr<Ref>(o.get())) {}

    Type type() const { return static_cast<Type>(_v.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isNumber() const { return type() == Type::Int || type() == Type::Real; }
    bool isText() const { return type() == Type::Text; }

    // Script truthiness: nil and false are false, everything else (0 and "" too) is true.
    bool truthy() const;
    // A number, or a text (or JSON) that holds one.
    std::optional<double> number() const;
    int64_t toInt(int64_t fallback = 0) const;
    double toReal(double fallback = 0) const;
    bool toBool() const { return truthy(); }
    // Text as is; numbers and booleans formatted; nil gives fallback.
    std::string toText(std::string_view fallback = "") const;
    // The JSON held (a number, text or boolean is converted); null otherwise.
    const Json& json() const;
    std::shared_ptr<const Json> sharedJson() const;
    Ref* object() const;
    template <class T>
    T* as() const { return dynamic_cast<T*>(object()); }

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<const Json>, RefPtr<Ref>> _v;
    mutable std::shared_ptr<const Json> _converted;
};

using Args = std::vector<Value>;

// The value at a 0-based position, nil past the end.
const Value& arg(const Args& args, size_t i);

}  // namespace core

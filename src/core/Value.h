#pragma once
// The values handed to handlers: nil, boolean, integer, real, text, shared
// JSON, or a handle to an engine or runtime object.
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"

namespace core {

class Value {
public:
    enum class Type : uint8_t { Nil, Bool, Int, Real, Text, Json, Object };

    Value() noexcept {}
    Value(std::nullptr_t) noexcept {}
    Value(bool b) noexcept : _type(Type::Bool) { _p.word.b = b; }
    Value(int i) noexcept : Value(int64_t{i}, Type::Int) {}
    Value(unsigned i) noexcept : Value(int64_t{i}, Type::Int) {}
    Value(long i) noexcept : Value(int64_t{i}, Type::Int) {}
    Value(long long i) noexcept : Value(int64_t{i}, Type::Int) {}
    Value(unsigned long i) noexcept : Value(static_cast<int64_t>(i), Type::Int) {}
    Value(double d) noexcept : _type(Type::Real) { _p.word.d = d; }
    Value(const char* s) : Value(std::string(s ? s : "")) {}
    Value(std::string s) : _type(Type::Text), _rep(Rep::Text) { new (&_p.text) std::string(std::move(s)); }
    Value(std::string_view s) : Value(std::string(s)) {}
    Value(const Json& j);
    Value(std::shared_ptr<const Json> j) noexcept : _type(Type::Json), _rep(Rep::Json) {
        new (&_p.json) std::shared_ptr<const Json>(std::move(j));
    }
    // Takes o's reference over (no count step).
    Value(RefPtr<Ref> o) noexcept : _type(Type::Object), _rep(Rep::Object) { _p.word.object = o.detach(); }
    template <class T, class = std::enable_if_t<std::is_base_of_v<Ref, T>>>
    Value(T* o) : Value(RefPtr<Ref>(o)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Ref, T>>>
    Value(const RefPtr<T>& o) : Value(RefPtr<Ref>(o.get())) {}

    Value(const Value& o) : _type(o._type), _rep(o._rep) {
        if (_rep == Rep::Scalar) {
            _p.word = o._p.word;
        } else if (_rep == Rep::Object) {
            _p.word = o._p.word;
            if (_p.word.object) _p.word.object->retain();
        } else {
            copyHeld(o);
        }
    }
    Value(Value&& o) noexcept : _type(o._type), _rep(o._rep) {
        if (_rep <= Rep::Object) _p.word = o._p.word;
        else moveHeld(o);
        o.setNil();
    }
    Value& operator=(const Value& o) {
        if (this != &o) {
            Value copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    // What o holds is taken before the old value goes: o may live inside
    // the object this one releases.
    Value& operator=(Value&& o) noexcept {
        if (this == &o) return *this;
        if (o._rep <= Rep::Object) {
            const Word word = o._p.word;
            const Type type = o._type;
            const Rep rep = o._rep;
            o.setNil();
            destroy();
            _p.word = word;
            _type = type;
            _rep = rep;
        } else {
            Value taken(std::move(o));
            destroy();
            new (this) Value(std::move(taken));
        }
        return *this;
    }
    ~Value() { destroy(); }

    Type type() const { return _type; }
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
    // Kept inside this value: a temporary's would be gone with it.
    const Json& json() const&;
    const Json& json() const&& = delete;
    std::shared_ptr<const Json> sharedJson() const;
    Ref* object() const { return _rep == Rep::Object ? _p.word.object : nullptr; }
    template <class T>
    T* as() const { return dynamic_cast<T*>(object()); }

    friend bool operator==(const Value& a, const Value& b);

private:
    // Values are made, moved into argument lists and destroyed by the
    // hundreds per frame (a scene message alone raises one per fish), so the
    // common cases cost a tag test: nil, booleans, numbers and objects are
    // one word (an object's reference counted by hand), copied as it is
    // when moved and destroyed without a dispatch; only texts and JSON take
    // the out-of-line paths. The JSON a scalar or a text is asked for is
    // kept with it, since json() hands out a reference: a scalar keeps it
    // beside its word, a text is replaced by the JSON text holding it (the
    // same characters, so the value reads the same).
    enum class Rep : uint8_t { Scalar, Object, ScalarJson, Text, TextJson, Json };
    union Word {
        uint64_t bits = 0;
        bool b;
        int64_t i;
        double d;
        Ref* object;  // holds one count
    };
    struct ScalarJson {
        Word word;
        std::shared_ptr<const Json> json;
    };
    union Payload {
        Payload() noexcept {}
        ~Payload() {}
        Word word{};  // Scalar and Object
        ScalarJson scalarJson;
        std::string text;
        std::shared_ptr<const Json> json;  // Json and TextJson
    };

    Value(int64_t i, Type type) noexcept : _type(type) { _p.word.i = i; }
    // The scalar's word, with or without its JSON.
    const Word& scalar() const { return _rep == Rep::ScalarJson ? _p.scalarJson.word : _p.word; }
    const std::string& text() const;
    void setNil() noexcept {
        _p.word = Word{};
        _type = Type::Nil;
        _rep = Rep::Scalar;
    }
    [[gnu::always_inline]] void destroy() noexcept {
        if (_rep == Rep::Object) {
            if (_p.word.object) _p.word.object->release();
        } else if (_rep != Rep::Scalar) {
            destroyHeld();
        }
    }
    void destroyHeld() noexcept;
    void copyHeld(const Value& o);
    void moveHeld(Value& o) noexcept;

    mutable Payload _p;
    Type _type = Type::Nil;
    mutable Rep _rep = Rep::Scalar;
};

using Args = std::vector<Value>;

// The value at a 0-based position, nil past the end.
const Value& arg(const Args& args, size_t i);
const Value& arg(const Args&& args, size_t i) = delete;

}  // namespace core

#pragma once
// Intrusive reference counting for engine and runtime objects, with weak
// handles for registries that must skip a destroyed owner instead of calling it.
#include <cstddef>
#include <memory>
#include <utility>

namespace core {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() {
        if (_alive) *_alive = false;
    }

    // Inline, since handles are stepped far more often than objects die.
    void retain() { ++_refs; }
    void release() {
        if (--_refs == 0) destroySelf();
    }
    int referenceCount() const { return _refs; }
    // One reference and no weak handle watching (a handle shares the alive flag).
    bool uniquelyHeld() const { return _refs == 1 && (!_alive || _alive.use_count() == 1); }

    // Shared flag that turns false the moment the last reference goes.
    const std::shared_ptr<bool>& aliveFlag();

private:
    void destroySelf();

    int _refs = 0;
    std::shared_ptr<bool> _alive;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { if (_p) _p->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset() { RefPtr().swap(*this); }
    // Hands the reference over: the caller releases it later, this is null.
    [[nodiscard]] T* detach() noexcept { return std::exchange(_p, nullptr); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a._p == b._p; }
    friend bool operator==(const RefPtr& a, const T* b) { return a._p == b; }

private:
    T* _p = nullptr;
};

template <class T, class... A>
RefPtr<T> make(A&&... args) {
    return RefPtr<T>(new T(std::forward<A>(args)...));
}

template <class T, class U>
RefPtr<T> dynamicRef(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

// A handle that does not keep its object alive; lock() gives a strong one or null.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : _p(p), _alive(p ? static_cast<Ref*>(p)->aliveFlag() : nullptr) {}
    WeakRef(const RefPtr<T>& p) : WeakRef(p.get()) {}

    bool expired() const { return !_alive || !*_alive; }
    RefPtr<T> lock() const { return expired() ? RefPtr<T>() : RefPtr<T>(_p); }
    // For identity comparisons only; never dereference without lock().
    const T* address() const { return _p; }

private:
    T* _p = nullptr;
    std::shared_ptr<bool> _alive;
};

}  // namespace core

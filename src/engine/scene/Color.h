/*
 * Small value types for colours and blend factors, compared field by field. A Color3B becomes a
 * Color4B when an alpha is given beside it, and a Color4B becomes a Color4F by an explicit
 * conversion.
 */
#pragma once
// 8-bit colours as layouts and screens give them.
#include <cstdint>

namespace engine {

// Opaque white is the default here and in the two types below.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    // Drops alpha without scaling the channels: (200, 100, 50, 128) gives (200, 100, 50).
    constexpr Color3B rgb() const { return {r, g, b}; }
};

// Channels in [0, 1], as drawing primitives take them.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Byte 255 becomes 1 and 51 becomes 0.2. Being explicit, it cannot happen unnoticed in a call.
    constexpr explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// How a picture is blended onto what lies below it, by the usual factor pairs.
struct BlendFunc {
    // These count from 0 and are not OpenGL's own constants, so they need mapping before they
    // reach it.
    enum Factor : uint8_t { ZERO, ONE, SRC_ALPHA, ONE_MINUS_SRC_ALPHA, DST_ALPHA, ONE_MINUS_DST_ALPHA };
    // The result is source times src plus destination times dst. The default pair suits colours
    // already multiplied by their alpha: half-opaque red is stored as (0.5, 0, 0, 0.5) and keeps
    // half of what lies below.
    Factor src = ONE;
    Factor dst = ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    static constexpr BlendFunc alphaPremultiplied() { return {ONE, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc alphaNonPremultiplied() { return {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {SRC_ALPHA, ONE}; }
    static constexpr BlendFunc disable() { return {ONE, ZERO}; }
};

}  // namespace engine

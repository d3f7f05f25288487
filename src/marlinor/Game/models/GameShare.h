#pragma once
// The battle's constants.
#include <array>
#include <cstdint>

namespace marlinor::GameShare {

inline constexpr int MAX_VIEW_ID = 3;      // highest seat (view) number; seats are 0..3
inline constexpr int VIEW_PLAYER = 4;      // number of seats
inline constexpr const char* GAME_NAME_ENGLISH = "marlinor";
inline constexpr const char* GAME_NAME_CHINESE = "澜星猎妖";
inline constexpr int GAME_ID = 416;
inline constexpr uint16_t INVALID_CHAIR_ID = 65535;
inline constexpr uint16_t INVALID_VIEW_ID = 65535;

// Client kind sent in the frame initialisation.
struct ClientType {
    static constexpr uint8_t MOBILE = 1;
    static constexpr uint8_t PC = 100;
};

// Facing of each seat: the two bottom views face up, the two top views down
// (the wealth flow rises above a bottom panel and below a top one).
inline constexpr std::array<int, VIEW_PLAYER> viewDir = {1, 1, -1, -1};

}  // namespace marlinor::GameShare

#pragma once
// What the lobby's start-up leaves for the battle until the lobby is built:
// the edition flag it sets on every entry (true exactly when the configured
// app name is "marlinor"). The battle reads it when the own player leaves.
namespace marlinor {

inline bool IsSunvaleNewVersion = false;

}  // namespace marlinor

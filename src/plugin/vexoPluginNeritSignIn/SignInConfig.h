#pragma once
// The Nerit sign-in's reward table by item id: the name, the picture in the
// reward pop-up and in a cell, and whether the unit mark shows. An id the table
// does not list takes the row of -1.
#include <cstdint>
#include <string>

namespace hall::nerit_signin {

struct SignInReward {
    int64_t itemId;
    const char* name;
    const char* popUpImage;  // in images/gifts/
    bool unitMark;           // `chineseY`
};

namespace SignInConfig {
inline constexpr const char* kGiftsDir = "plugin/vexoPluginNeritSignIn/res/images/gifts/";
const SignInReward& row(int64_t itemId);
// The cell picture for an amount: wealth by its size, else the pop-up picture.
std::string cellImage(int64_t itemId, int64_t count);
std::string popUpImage(int64_t itemId);
}  // namespace SignInConfig

}  // namespace hall::nerit_signin

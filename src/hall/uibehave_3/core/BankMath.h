#pragma once
// The bank dialog's arithmetic: where the slider, the + and the - buttons put
// the hand and bank amounts of a total T, and the order of the checks on a new
// bank password, and the texts of the bank's answers. Amounts are whole numbers of wealth; hand + bank stays T.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hall::bank {

// One tap of + or - moves this much while the side it takes from holds more.
inline constexpr int64_t kBaseNum = 10000;
inline constexpr int kSliderMaxPercent = 100;
// Above this total the slider moves the hand amount in whole units of kBaseNum.
inline constexpr int64_t kFineTotal = 100000;
// A bank password's length, in characters.
inline constexpr size_t kPwdMinLength = 6, kPwdMaxLength = 18;

struct Split {
    int64_t wealth = 0;      // in hand
    int64_t bankWealth = 0;  // in the bank
    int position = 0;        // the slider, 0 (all in the bank) to 100 (all in hand)
    bool operator==(const Split&) const = default;
};

// The slider position that shows a split.
int positionOf(int64_t wealth, int64_t bankWealth);
// The split as it stands (the reset).
Split reset(int64_t wealth, int64_t bankWealth);
// The slider moved to position p.
Split slide(int64_t total, int p);
// + (takes from the bank) and - (puts into the bank) from the split now.
Split add(const Split& now);
Split cut(const Split& now);

// The first rule a password change breaks (the toast's text), or nothing when it may be sent.
std::optional<std::string_view> passwordChangeError(const std::string& oldPwd, const std::string& newPwd,
                                                    const std::string& againPwd);

// The toast of a deposit, withdraw or password-change answer code (a code
// without its own text takes the operation's failure text).
std::string_view depositText(int64_t code);
std::string_view withdrawText(int64_t code);
std::string_view modifyPasswordText(int64_t code);

}  // namespace hall::bank

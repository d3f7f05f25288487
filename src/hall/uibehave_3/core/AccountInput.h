#pragma once
// What the account dialogs of the hall and of the fishing lobby (mobile
// binding, guest upgrade, password and nickname changes, the bank) share: the
// input rules as pure functions, the touch rule of dialogs with edit boxes,
// the 30-second re-send count-down and the iOS rise of a layout while a lower
// edit box is edited.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/OutsideTouch.h"
#include "hall/uibehave_3/core/PasswordText.h"

namespace hall::account {

// Width units of a text: (bytes + characters) / 2, so a CJK character counts 2.
int64_t textUnits(std::string_view text);

// The first rule a mobile number breaks (the toast's text), in the order: not
// empty, exactly 11 characters, digits only. Nothing when it may be sent.
std::optional<std::string_view> mobileNumberError(const std::string& number);

// A login password change: the three boxes filled, the new one not the old,
// 6 to 18 characters, only letters, digits and underscores, typed twice alike.
inline constexpr size_t kPwdMinLength = 6, kPwdMaxLength = 18;
std::optional<std::string_view> modifyPwdError(const std::string& oldPwd, const std::string& newPwd,
                                               const std::string& againPwd);
// The password of a guest upgrade: the same length and character rule.
std::optional<std::string_view> newPasswordError(const std::string& pwd);

// A nickname on return from its box: no control or white-space character,
// at most 14 width units. Nothing when it may be confirmed.
inline constexpr int64_t kNicknameMaxUnits = 14;
std::optional<std::string_view> nicknameError(const std::string& nickname);

// The tip a nickname change's result code sets (every code but success and
// the unknown ones, which set none).
std::optional<std::string_view> nicknameResultTip(int code);

// A login password the server took: its stored form goes into the user record
// and, when the user has one, the saved account.
void keepLoginPassword(const std::string& stored);
// A guest account the server turned into a normal one named `name` (the
// phone number) with this password's stored form: the user record's name,
// password and type, and the saved account's face, id, name, password and
// custom face. The guest's old name and serial log in no more: the saved
// account takes the new name and becomes a login by name and password.
void keepUpgradedAccount(const std::string& stored, const std::string& name);

// Logged in through WeChat outside the desktop build: the channel SDK has a
// user plug-in named "Weixin" and the login kind is the outside platform's.
bool isWeixinLogin();

// A web reply that arrived (ok), is an object and says IsSuccess.
bool replySucceeded(bool ok, const core::Json& reply);
// The reply's Message when it has a non-empty one, else fallback.
std::string messageOr(const core::Json& reply, std::string_view fallback);

}  // namespace hall::account

namespace hall {

// The touch rule of dialogs with edit boxes: the touch that ends an edit (right
// after a box returned) only re-arms closing; otherwise a touch that ends
// outside the frame closes the dialog. The dialog gives firstStep() to its
// closeOnTouchOutside.
class EditCloseFlag {
public:
    void editBoxReturn() { _bEditClose = false; }
    bool armed() const { return _bEditClose; }
    // Spends the touch that ends an edit, wherever it ends; passes the others on.
    OutsideTouch::First firstStep();

private:
    bool _bEditClose = true;
};

// The SMS re-send count-down: 30 shown at once, one tick a second, and on the
// 31st tick (below 0) done. Runs on the owner's scheduler, so it ends with it.
class ResendCountdown {
public:
    static constexpr int kSeconds = 30;
    using Show = std::function<void(int seconds)>;

    // Starts again from 30 (a running count-down is stopped first): show(30)
    // at once, show(n) at each tick while n >= 0, then done().
    void start(engine::Node* owner, Show show, std::function<void()> done);
    void stop();
    bool running() const { return _owner != nullptr; }

private:
    engine::Node* _owner = nullptr;
    int _value = 0;
};

// On iOS the layout rises by points in 0.1 s while box edits and comes back
// when it returns; elsewhere nothing moves. onReturn runs on every return.
void riseWhileEditing(engine::ui::EditBox* box, engine::Node* layout, double points, std::function<void()> onReturn);

}  // namespace hall

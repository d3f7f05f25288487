/*
 * Checks what a user types into the account dialogs, stores accepted changes and handles what
 * happens around edit boxes. The checks touch no state and return the text of the first broken
 * rule, or nothing. The keep functions write to the user record first, then to the saved account
 * found by the user's id. The rest works through callbacks the engine runs later, so the objects
 * those callbacks point to must still exist then.
 */
#include "hall/uibehave_3/core/AccountInput.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/JsonUtil.h"
#include "engine/actions/ActionTransform.h"
#include "engine/platform/Application.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/AgentManager.h"
#include "runtime/PlazaController.h"

namespace hall::account {

namespace S = ClientString;

// ASCII counts 1 and a three-byte CJK character (3 + 1) / 2 = 2. The total is halved once, so a
// lone two-byte letter counts 1 but two of them (4 + 2) / 2 = 3.
int64_t textUnits(std::string_view text) { return static_cast<int64_t>((text.size() + utf8Length(text)) / 2); }

std::optional<std::string_view> mobileNumberError(const std::string& number) {
    if (number.empty()) return S::STRING_USER_INFO_PHONE_EMPTY;
    // Characters are counted here but bytes are tested below, so eleven full-width digits pass the
    // length and are refused as non-digits.
    if (utf8Length(number) != 11) return S::STRING_WRONG_MOBILE_NUMBER;
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return S::STRING_MOBILE_NUMBER_MUST_INT;
    return std::nullopt;
}

std::optional<std::string_view> newPasswordError(const std::string& pwd) {
    const size_t length = utf8Length(pwd);
    if (length < kPwdMinLength || length > kPwdMaxLength) return S::STRING_PWD_LENGTH_RANGE;
    if (!allowedPwdChars(pwd)) return S::STRING_WRONG_PWD_CHAR;
    return std::nullopt;
}

std::optional<std::string_view> modifyPwdError(const std::string& oldPwd, const std::string& newPwd,
                                               const std::string& againPwd) {
    if (oldPwd.empty()) return S::STRING_ENTER_OLD_PWD;
    if (newPwd.empty()) return S::STRING_ENTER_NEW_PWD;
    if (againPwd.empty()) return S::STRING_ENTER_NEW_PWD_AGAIN;
    // Compared before the format rules, so retyping an old password of 4 characters is reported as
    // unchanged, not as too short.
    if (newPwd == oldPwd) return S::STRING_NEW_OLD_PWD_MUST_NOT_SAME;
    if (auto error = newPasswordError(newPwd)) return error;
    if (againPwd != newPwd) return S::STRING_TWO_PWD_NOT_SAME;
    return std::nullopt;
}

std::optional<std::string_view> nicknameError(const std::string& nickname) {
    // Control and white-space characters of ASCII; every byte of a multi-byte
    // character is above 127 and so never one of them.
    const bool invalid = std::any_of(nickname.begin(), nickname.end(), [](char c) {
        // Where char is signed, the bytes of a CJK character are negative and would fall below
        // 0x20, so the name would be refused without the cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || u == ' ';
    });
    if (invalid) return S::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR;
    // Seven CJK characters make (21 + 7) / 2 = 14 units and pass; one more letter makes (22 + 8) /
    // 2 = 15 and fails. An empty nickname passes both rules.
    if (textUnits(nickname) > kNicknameMaxUnits) return S::MODIFY_NICKNAME_ERR_TOO_LONG;
    return std::nullopt;
}

std::optional<std::string_view> nicknameResultTip(int code) {
    namespace U = ServiceString::UserDefine;
    switch (code) {
        case U::MODIFY_NICKNAME_ERR_NO_ITEM: return S::MODIFY_NICKNAME_ERR_NO_ITEM;
        case U::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR: return S::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR;
        case U::MODIFY_NICKNAME_ERR_TOO_LONG: return S::MODIFY_NICKNAME_ERR_TOO_LONG;
        case U::MODIFY_NICKNAME_ERR_EXIST: return S::MODIFY_NICKNAME_ERR_EXIST;
        case U::MODIFY_NICKNAME_ERR_FAILED: return S::MODIFY_NICKNAME_ERR_FAILED;
        default: return std::nullopt;
    }
}

void keepLoginPassword(const std::string& stored) {
    runtime::theMyself->SetPasswd(stored);
    // Without a saved account the new password stays in the user record only; none is created
    // here.
    if (auto record = runtime::theConfigMgr->FindAccount(runtime::theMyself->GetId())) {
        record->userPasswd = stored;
        runtime::theConfigMgr->SaveAccount(*record);
    }
}

void keepUpgradedAccount(const std::string& stored, const std::string& name) {
    auto& me = *runtime::theMyself;
    me.setAccount(name);
    me.SetPasswd(stored);
    me.SetUserType(runtime::UT_NORMAL);
    // The saved fields are read back from the user record, so the setters above must run first, or
    // the guest's old name and password would be saved again.
    if (auto record = runtime::theConfigMgr->FindAccount(me.GetId())) {
        record->faceId = me.GetFaceId();
        record->userId = me.GetId();
        record->userName = me.GetAccount();
        record->userPasswd = me.GetPasswd();
        record->customFaceId = me.GetCustomFace();
        // The guest's serial logs in no normal account: the next start logs
        // in by the new name and password.
        if (record->loginType == runtime::LOGIN_T_GUEST) {
            record->loginType = runtime::LOGIN_T_USER_NAME;
            record->accessToken.clear();
        }
        runtime::theConfigMgr->SaveAccount(*record);
    }
}

bool isWeixinLogin() {
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS)
        return false;
    auto* plugin = runtime::theAgentManager->getUserPlugin();
    return plugin && runtime::thePlazaController->getLoginType() == runtime::LOGIN_T_THIRD_PLATFORM &&
           plugin->getPluginName() == "Weixin";
}

bool replySucceeded(bool ok, const core::Json& reply) {
    return ok && reply.is_object() && core::jsonTruthy(core::member(reply, "IsSuccess"));
}

std::string messageOr(const core::Json& reply, std::string_view fallback) {
    std::string message = core::jsonText(core::member(reply, "Message"));
    return message.empty() ? std::string(fallback) : message;
}

}  // namespace hall::account

namespace hall {

// Touches pass (true) until editBoxReturn() clears the flag; the next touch gets false and re-arms
// it, and the one after passes again. The returned function holds this, so the flag object must
// live as long as the function may be called.
OutsideTouch::First EditCloseFlag::firstStep() {
    return [this](engine::Touch*, bool) {
        if (_bEditClose) return true;
        _bEditClose = true;
        return false;
    };
}

namespace {
constexpr const char* kCountdownKey = "resend_countdown";
}

void ResendCountdown::start(engine::Node* owner, Show show, std::function<void()> done) {
    // Must come before _owner is overwritten: stop() unschedules through the stored node, and a
    // tick left on a different earlier node could no longer be reached.
    stop();
    _owner = owner;
    _value = kSeconds;
    show(_value);
    // The tick holds this, so the count-down object must outlive it or be stopped first.
    owner->schedule(
        [this, show = std::move(show), done = std::move(done)](double) {
            _value -= 1;
            if (_value >= 0) {
                show(_value);
                return;
            }
            stop();
            done();
        },
        1.0, kCountdownKey);
}

void ResendCountdown::stop() {
    if (_owner && _owner->isScheduled(kCountdownKey)) _owner->unschedule(kCountdownKey);
    _owner = nullptr;
}

void riseWhileEditing(engine::ui::EditBox* box, engine::Node* layout, double points, std::function<void()> onReturn) {
    constexpr double kSeconds = 0.1;
    const auto platform = engine::Application::getInstance()->getTargetPlatform();
    const bool ios =
        platform == engine::Application::Platform::OS_IPHONE || platform == engine::Application::Platform::OS_IPAD;
    // The handler keeps a raw pointer to layout, which must still exist when the box reports an
    // event. The moves are relative: with points 40 the layout goes up 40 on "began" and down 40
    // on "return", wherever it stood.
    box->registerScriptEditBoxHandler([=](const std::string& event, engine::ui::EditBox*) {
        if (ios && points != 0 && event == "began") layout->runAction(engine::MoveBy::create(kSeconds, {0, points}));
        if (event != "return") return;
        if (ios && points != 0) layout->runAction(engine::MoveBy::create(kSeconds, {0, -points}));
        if (onReturn) onReturn();
    });
}

}  // namespace hall

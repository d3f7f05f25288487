/*
 * Runs two dialogs that hand work to the phone's native helpers. The share picker keeps a target
 * for each of its two buttons, filled by the setters and read when a button is tapped, so the info
 * may be set after the dialog is created. The group dialog keeps no data of its own: it asks the
 * helper to join a group, or copies a configured number and then offers to open WeChat.
 */
#include "hall/uibehave_3/ui/social/ShareLayers.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Text.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/MessageBoxLayer.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Button;

namespace {

// Strings are taken without quotes and other values in their JSON form, so 5 becomes "5" and true
// becomes "true". Anything that is not an object gives an empty map.
runtime::StrStrMap shareTexts(const core::Json& info) {
    runtime::StrStrMap texts;
    if (!info.is_object()) return texts;
    for (const auto& [key, value] : info.items()) texts[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return texts;
}

}  // namespace

// ---- the share picker ----

void ShareSelectLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    closeOnTouchOutside(_bg);
    seekWidget<Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    // The listener refers to the member, not to a copy, so a tap uses the info that was set last.
    seekWidget<Button>(_bg, "wechat_btn")->addClickEventListener([this](core::Ref*) { share(_wechat, "WeChat"); });
    seekWidget<Button>(_bg, "wechat_moments_btn")->addClickEventListener([this](core::Ref*) {
        share(_moments, "moments");
    });
}

// A new call replaces both the info and the callback. The info counts as set from then on, even
// when the JSON was not an object and the map is empty, so share no longer stops at its
// missing-info test.
void ShareSelectLayer::setWechatShareInfo(const core::Json& info, ResultCallback callback) {
    _wechat = {shareTexts(info), std::move(callback)};
}

void ShareSelectLayer::setWCMomentsShareInfo(const core::Json& info, ResultCallback callback) {
    _moments = {shareTexts(info), std::move(callback)};
}

void ShareSelectLayer::share(const Target& target, const char* name) {
    theAudioMgr->playClick();
    // Without the platform's share module (the desktop) a tap still tells the player why nothing opens.
    if (!AppShare::hasAppShare()) {
        GC_LOG("share picker: no share module for {}", name);
        ToastLayer::show(kNoShareText);
        return;
    }
    if (!target.info) {
        GC_LOG("share picker: no {} share info set", name);
        return;
    }
    // The callback is copied into the listener, which does not use the dialog. The result can
    // therefore arrive after the picker has closed or the target has been replaced.
    ResultCallback callback = target.callback;
    AppShare::share(target.info, [callback](int code, const std::string&) {
        // A caller may leave the callback empty, and calling an empty one would fail. Just the
        // result code is passed on; the message text is dropped.
        if (callback) callback(code);
    });
}

void ShareSelectLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void ShareSelectLayer::onClose() {
    closeOnce(_bg);
}

// ---- the group dialog ----

void OneKeyJoinGroupLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "onkey_join_group_bg");
    closeOnTouchOutside(_bg);
    seekWidget<Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<Button>(_bg, "join_QQ_group_btn")->addClickEventListener([this](core::Ref*) {
        onJoinQQGroupBtnClick();
    });
    seekWidget<Button>(_bg, "btn_copy")->addClickEventListener([this](core::Ref*) { onCopyBtnClick(); });
}

void OneKeyJoinGroupLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void OneKeyJoinGroupLayer::onJoinQQGroupBtnClick() {
    // The answer goes to the log alone; nothing on the screen depends on it.
    const core::Value joined = theVexoAppHelper->joinQQGroup();
    GC_LOG("join QQ group: {}", joined.isNil() ? std::string("no answer") : joined.toText());
}

void OneKeyJoinGroupLayer::onCopyBtnClick() {
    const std::string number = theConfigMgr->_wechatPublicNum;
    // The message box says that the number was copied, so it is skipped when the copy fails.
    if (!runtime::theAppDelegateBase->copyToClipboard(number)) return;
    const std::string text = core::replaceAll(std::string(ClientString::STRING_GAMEBOX_COPY_RIGHT), kNumberPlaceholder, number);
    runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
        // The box can be answered much later, so the helper is tested at that moment. The listener
        // captures nothing from this dialog.
        if (box->getResult() == runtime::MSGBOX_RESULT_OK && theVexoAppHelper) theVexoAppHelper->openWechat();
    });
}

void OneKeyJoinGroupLayer::onClose() {
    closeOnce(_bg);
}

}  // namespace hall

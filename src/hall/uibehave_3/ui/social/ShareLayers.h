#pragma once
// Two small dialogs of the hall's social buttons.
//
// ShareSelectLayer, the share picker: one button shares with a WeChat friend,
// the other to WeChat moments, each with the share info and result callback
// its caller set. The picker stays open after a share.
// Reached from: the Share plug-in button ("ShareSelectLayer" in the screen registry).
//
// OneKeyJoinGroupLayer, the group dialog: one button joins the app's QQ
// group through the phone's native helper, the other copies the official
// messaging account's number and offers to open WeChat.
// Reached from: the OneKeyJoinGroup plug-in button ("OneKeyJoinGroupLayer").
#include <optional>

#include "core/Ref.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"
#include "runtime/StrStrMap.h"

namespace hall {

class ShareSelectLayer : public DialogBase, public ShareInfoScreen {
public:
    // What a share tap says where the platform has no share module.
    static constexpr const char* kNoShareText = "本机版本不能分享到微信，请在手机上分享";
    static constexpr const char* kLayout = "ui/ui_3/share_layer";

    static core::RefPtr<ShareSelectLayer> create() { return DialogBase::create<ShareSelectLayer>(); }

    // The info's texts go to the share plug-in as they stand (other values as JSON text).
    void setWechatShareInfo(const core::Json& info, ResultCallback callback) override;
    void setWCMomentsShareInfo(const core::Json& info, ResultCallback callback) override;

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    struct Target {
        std::optional<runtime::StrStrMap> info;
        ResultCallback callback;
    };
    void share(const Target& target, const char* name);

    engine::Node* _bg = nullptr;
    Target _wechat, _moments;
};

class OneKeyJoinGroupLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/onkey_join_group";
    static constexpr const char* kNumberPlaceholder = "$PubilcNum$";

    static core::RefPtr<OneKeyJoinGroupLayer> create() { return DialogBase::create<OneKeyJoinGroupLayer>(); }

    void onEnter() override;
    void onJoinQQGroupBtnClick();
    void onCopyBtnClick();

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _bg = nullptr;
};

}  // namespace hall

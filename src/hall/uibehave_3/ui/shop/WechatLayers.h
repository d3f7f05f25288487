#pragma once
// The payout link of a WeChat red packet handed to the player: as a QR code
// to scan (WechatQRCodeLayer, class name "WeChatQRCodeLayer") or as a share to
// WeChat (WechatRedPacketTipLayer, whose every close tells the red-packet
// dialog to show the reward). Both take the exchange answer whole.
// The link is checked and shared as PayoutLink.h says.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/core/PayoutLink.h"

namespace hall {

class WechatQRCodeLayer : public DialogBase {
public:
    static constexpr const char* kClassName = "WeChatQRCodeLayer";
    static constexpr const char* kLayout = "ui/hall/wechat_qrcode_layer";
    static constexpr int kScale = 10;

    static core::RefPtr<WechatQRCodeLayer> create(const core::Json& answer) {
        return DialogBase::create<WechatQRCodeLayer>(std::nullopt, {core::Value(answer)});
    }
    // The code's picture, or null when none was made.
    engine::Node* code() const { return _code; }

protected:
    void onCreate(const core::Args& args) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onClose() override;

private:
    void loadQRCode();

    std::string _url;
    int64_t _id = 0;
    engine::Node* _root = nullptr;
    engine::Node* _code = nullptr;
};

class WechatRedPacketTipLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/hall/wechat_tip_layer";

    static core::RefPtr<WechatRedPacketTipLayer> create(const core::Json& answer) {
        return DialogBase::create<WechatRedPacketTipLayer>(std::nullopt, {core::Value(answer)});
    }
    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onClose() override;

private:
    std::string _url;
    int64_t _id = 0;
    engine::Node* _root = nullptr;
    engine::Node* _yes = nullptr;
    engine::Node* _close = nullptr;
};

}  // namespace hall

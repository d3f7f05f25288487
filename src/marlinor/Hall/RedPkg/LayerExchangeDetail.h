#pragma once
// The exchange of one red-packet good: its name, usage and stock left, and
// the exchange, whose answer is routed by the good's giveWay (a toast for
// phone credit, the payout dialog or a toast for a cash packet, the reward
// display for a game item). Opened by a NodeExchangeItem that passed its checks.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerExchangeDetail : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/redPkg/layerExchangeDetail.csb";
    static constexpr const char* kShort = "红包道具不足";

    LayerExchangeDetail() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) {}

    // Made, added to the running scene and shown for the entry.
    static LayerExchangeDetail* showItem(const core::Json& entry);
    void show(const core::Json& entry);
    // The Windows desktop or the "YunGengXin" channel, fixed for the run.
    static bool isQRMode();
    // The balance check in whole red-packet items (tenths of a yuan).
    static bool canAfford(int64_t count, double price);
    void onExchange(bool ok, const core::Json& reply);

    void onEnter() override;
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void onBtnExchange();

    core::Json _entry;
};

// The share of a cash packet's payout link to the messaging app. The link is
// a claim for money: it is never logged and leaves only through this share.
class WechatRedPacketTipLayer : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/redPkg/wechat_tip_layer.csb";

    WechatRedPacketTipLayer() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) {}

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    std::string _link;
    core::Json _templateId;
};

// The payout link as a QR code to scan, covering the layout's placeholder.
class WechatQRCodeLayer : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/qrcode/wechat_qrcode_layer.csb";

    WechatQRCodeLayer() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) {}
    engine::Node* code() const { return _code.get(); }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    std::string _link;
    core::Json _templateId;
    core::RefPtr<engine::Node> _code;
};

}  // namespace marlinor

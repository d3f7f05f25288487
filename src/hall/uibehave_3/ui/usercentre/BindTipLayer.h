#pragma once
// The phone-credit prize dialog: the confirmation that sends a held
// phone-credit prize to the bound number, the success of an exchange (with a
// share button when the server gave a red-packet payout link), and a tip that
// leads to the mobile binding. One panel is shown at a time.
//
// Reached from: the prize hall and the user centre ("BindTipLayer", made with
// the prize detail, the prize id, the panel and the link).
#include <functional>
#include <string>

#include "core/Json.h"
#include <nlohmann/json.hpp>
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/shop/WechatLayers.h"

namespace hall {

class BindTipLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/bind_tip_layer";
    static constexpr const char* kConfirmTitle = "images/Exchange/confirm_title.png";
    static constexpr const char* kSuccessTitle = "images/Exchange/exhcange_title.png";
    static constexpr const char* kTipTitle = "images/Exchange/tip_title.png";

    // new(colour, prize detail, prize id, link).
    static core::RefPtr<BindTipLayer> create(const core::Json& detail, const core::Value& prizeId, const std::string& link = "") {
        return DialogBase::create<BindTipLayer>(std::nullopt, {core::Value(detail), prizeId, core::Value(), core::Value(link)});
    }

    void showConfirmPanel();
    // The opener also hears the answer of the delivery this confirmation
    // sends; bind it to the opener with askerReply.
    void setOpenerAnswer(std::function<void(bool ok, const core::Value& reply)> answer) {
        _openerAnswer = std::move(answer);
    }
    void showSuccessPanel();
    void showTipPanel();

    void onEnter() override;
    void onExit() override;

    void iniUI(bool ok, const core::Json& reply);
    void handlePrizeExchangeCallback(bool ok, const core::Json& reply);
    void onSubmitBtnClick();

protected:
    // Args: detail, prize id, the panel to show ("confirm", "success", "tip"; none), link.
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void showPanel(engine::Node* panel, const char* title);

    core::Json _details = core::Json::object();
    core::Value _prizeId;
    std::string _url;
    bool _waiting = false;  // a delivery in flight: another tap sends nothing until its answer
    std::function<void(bool, const core::Value&)> _openerAnswer;
    engine::Node* _root = nullptr;
    engine::Node* _background = nullptr;
    engine::ui::ImageView* _title = nullptr;
    engine::Node* _tipPanel = nullptr;
    engine::Node* _confirmPanel = nullptr;
    engine::Node* _successPanel = nullptr;
    engine::ui::Text* _numberText = nullptr;
    engine::ui::Button* _submitBtn = nullptr;
};

}  // namespace hall

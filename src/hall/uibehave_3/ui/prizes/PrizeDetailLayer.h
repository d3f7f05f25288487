#pragma once
// One prize or award before it is exchanged: a held prize (by its prize id:
// count, expiry and description) or an award of the ticket shop (by its
// template id, after showWithAward: stock and description). The exchange
// button sends the hub's button event and removes the dialog; the opener
// carries the exchange on with the ids and the detail it finds in
// theHallDataMgr.
//
// The detail of the previous prize never serves this one: the data store's
// detail is cleared when the dialog is made and when it is closed, and the
// exchange button waits for this dialog's own reply (an expired prize or an
// award out of stock keeps it disabled).
//
// Reached from: the prize hall's entries and the user centre's prize page.
#include <cstdint>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class PrizeDetailLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/prize_details_layer";
    static constexpr const char* kNoExpiry = "无";

    // new(colour, prize id, template id): prize mode.
    static core::RefPtr<PrizeDetailLayer> create(const core::Value& prizeId, const core::Value& templateId) {
        return DialogBase::create<PrizeDetailLayer>(std::nullopt, {prizeId, templateId});
    }
    void showWithAward();

    void onEnter() override;

    void onPrizeDetailCallBack(bool ok, const core::Json& reply);
    void onAwardDetailCallBack(bool ok, const core::Json& reply);
    engine::ui::Button* exchangeButton() const { return _exchangeBtn; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void onExchangeBtnClick();
    void showFields(const core::Json& reply, const std::string& image);

    bool _awardMode = false;
    engine::Node* _root = nullptr;
    engine::Node* _background = nullptr;
    engine::Node* _tipBubble = nullptr;
    engine::ui::Button* _exchangeBtn = nullptr;
    engine::ui::Text* _name = nullptr;
    engine::ui::Text* _number = nullptr;
    engine::ui::Text* _expiry = nullptr;
    engine::Node* _expiryLabel = nullptr;
    engine::ui::Text* _description = nullptr;
    engine::Node* _stockLabel = nullptr;
    engine::ui::Text* _stock = nullptr;
    engine::ui::ImageView* _image = nullptr;
    engine::Node* _tipBtn = nullptr;
};

}  // namespace hall

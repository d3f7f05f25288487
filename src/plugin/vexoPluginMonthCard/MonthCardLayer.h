#pragma once
// The month-card dialog, opened by the month-card button: a holder sees the
// card with its daily amount, its day count and the collect button (or the
// mark that today's amount was collected); anyone else sees the cards for sale,
// each with a buy button that starts the hall's payment.
#include <cstdint>

#include "core/Json.h"
#include "core/Ref.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"

namespace engine::ui {
class Button;
class ScrollView;
class Text;
class Widget;
}  // namespace engine::ui

namespace hall {

class MonthCardLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/monthcard_layer";
    static constexpr const char* kCardAnimation = "animation/monthcard_ani2";

    static core::RefPtr<MonthCardLayer> create() { return DialogBase::create<MonthCardLayer>(); }

    void onEnter() override;
    void onExit() override;
    void onCloseBtnClick();

    void onState(bool ok, const core::Json& reply);
    void onList(bool ok, const core::Json& reply);
    void onReceive(bool ok, const core::Json& reply);
    void onPayResult(int code);
    // Buys a card: the product {id, name, price} goes to the payment.
    void buy(const core::Json& card);

    // The pay-channel chooser this dialog opened, while it is open.
    engine::Node* chooser() const;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override { onCloseBtnClick(); }

private:
    void askState();
    void showList();
    void setWaiting(bool shown);
    void collect();
    // A web reply for one of the on... methods, while this dialog is open.
    ReplyCallback answer(void (MonthCardLayer::*take)(bool, const core::Json&));
    // This dialog's payment results, for as long as it is open.
    PayEventMgr::Paid paidHere();

    engine::Node* _root = nullptr;
    engine::Node* _bgPanel = nullptr;
    engine::ui::Widget* _rechargePanel = nullptr;
    engine::ui::ScrollView* _scroll = nullptr;
    core::RefPtr<engine::ui::Widget> _cardTemplate;
    engine::ui::Widget* _receivePanel = nullptr;
    engine::ui::Button* _receiveBtn = nullptr;
    engine::Node* _receivedText = nullptr;
    engine::ui::Text* _msgText = nullptr;
    core::WeakRef<engine::Node> _chooser;
};

}  // namespace hall

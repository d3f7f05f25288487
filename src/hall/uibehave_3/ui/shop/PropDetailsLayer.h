#pragma once
// The item purchase of the recharge dialog's props tab: 1 to 99 units of one
// item prototype for wealth, the buy-N-items dialog's kind "tool" with its own
// checks before sending (the big horn needs 300000 wealth; WeChat logins on
// Android buy no rename card), its own answers (a success keeps the dialog for
// the next purchase; short wealth leads to the recharge tab) and no special price.
//
// Opened by the recharge dialog's props tab (as its child) only.
#include <string>

#include "hall/uibehave_3/ui/shop/DetailsLayer.h"

namespace runtime {
class ItemPrototype;
}

namespace hall {

class PropDetailsLayer : public DetailsLayer {
public:
    static core::RefPtr<PropDetailsLayer> create(runtime::ItemPrototype* item);

    // The message that refuses the purchase before anything is sent ("" when none).
    static std::string checkBeforeSending(int64_t itemId, int64_t wealth, bool android, bool weChatThirdLogin);

    void onBuyBtnClick() override;
    void handleBuyItemResult(int64_t result) override;

protected:
    void onCreate(const core::Args& args) override;
    int64_t unitPrice() const override;
};

}  // namespace hall

#pragma once
// Gives pieces of one bag item to another player by user id: the plaza
// moves the items and mails the receiver. Opened by the give action of the
// bag item table. A refusal for want of VIP rights offers the VIP dialog (or,
// with frozen rights, the shop); the dialog stays open for another try.
//
// The present result reaches this dialog through the hall's hub, which keeps
// forwarding the plaza's answer, so nothing has to be handed back on close;
// the dialog takes a result only while a present of its own is pending.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class EditBox;
}

namespace marlinor {

class LayerPresentItem : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/bag/layerPresentItem.csb";
    static constexpr const char* kShowAction = "LayerPresentItem.showByItemId";
    static constexpr int kMaxLength = 18;
    static constexpr const char* kToSelf = "您无法赠送道具给自己！";
    static constexpr const char* kNoReceiver = "接受人id不可为0或空";
    static constexpr const char* kNoAmount = "赠送数量必须大于0";
    static constexpr const char* kMailTitle = "玩家邮件";
    static constexpr const char* kFrozenOffer = "因您长期未获得贵族点，贵族特权暂被冻结，充值任意金额后即可解冻。";
    static constexpr const char* kVipOffer = "贵族2级开启赠送功能，是否升级贵族？";
    static constexpr const char* kLimitOffer = "本次赠送超过每日赠送上限，升级贵族可提升上限数量，是否升级贵族？";

    explicit LayerPresentItem(core::Json record) : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}), _record(std::move(record)) {}

    // Made for the bag item table's row and shown on the running scene; null
    // (nothing opens) for an id the table has not got.
    static LayerPresentItem* showByItemId(int64_t itemId);

    // The confirmation question and the receiver's mail text.
    static std::string confirmText(const std::string& name, int64_t amount, const std::string& receiver);
    static std::string mailText(const std::string& nickname, int64_t amount, const std::string& name);

    void onConfirm();
    void onResult(int64_t code);
    int64_t ownedCount() const { return _owned; }
    engine::ui::EditBox* playerIdBox() const { return _playerId; }
    engine::ui::EditBox* amountBox() const { return _amount; }


protected:
    void initUI(const core::Args& args) override;

private:
    core::Json _record;
    int64_t _owned = 0;
    engine::ui::EditBox* _playerId = nullptr;
    engine::ui::EditBox* _amount = nullptr;
};

}  // namespace marlinor

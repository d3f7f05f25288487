/*
 * Turns numeric result codes into the texts shown to the player. Each table function builds its
 * map on the first call and returns a reference to that same map afterwards; text looks a code up
 * in whichever table it is given. The codes come from the service definitions and, for payments,
 * from the hall's constants, so a code must be looked up in the table of its own operation.
 */
#include "marlinor/Common/MsgConfig.h"

#include "hall/uibehave_3/config/HallConstants.h"
#include "marlinor/Common/NeritServiceString.h"

namespace marlinor::MsgConfig {

namespace S = NeritServiceString;

const std::map<int, std::string>& BuyMallResultMsg() {
    // The runtime's extra mall codes, such as MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT, have no row of
    // their own here, so callers need a fallback text.
    static const std::map<int, std::string> table = {
        {S::MallBuyResult::MALL_BUY_ERR_SUCCESS, "购买成功"},
        {S::MallBuyResult::MALL_BUY_ERR_FAILURE, "购买失败"},
        {S::MallBuyResult::MALL_BUY_ERR_GOLD_NOT_ENOUGH, "V币不足"},
        {S::MallBuyResult::MALL_BUY_ERR_REACH_LIMIT_TIMES, "购买次数达到最大上限"},
        {S::MallBuyResult::MALL_BUY_ERR_WEALTH_NOT_ENOUGH, "金蛋不足"},
        {S::MallBuyResult::MALL_BUY_ERR_WEALTH_LOCKED, "金蛋被锁，无法购买"},
    };
    return table;
}

const std::map<int, std::string>& BuyItemResultMsg() {
    static const std::map<int, std::string> table = {
        {S::BuyItemResult::BUY_ITEM_ERR_SUCCESS, "购买成功"},
        {S::BuyItemResult::BUY_ITEM_ERR_DENYED, "购买失败"},
        {S::BuyItemResult::BUY_ITEM_ERR_CANT_FIND, "物品未找到"},
        {S::BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_MONEY, "您的金蛋不足，是否马上补充？"},
        {S::BuyItemResult::BUY_ITEM_ERR_WEALTH_LOCKED, "您的金蛋被锁定，请重新退出游戏房间再进行尝试！"},
    };
    return table;
}

// The hall's pay results.
const std::map<int, std::string>& PayResultMsg() {
    namespace H = hall::HallConstants;
    static const std::map<int, std::string> table = {
        {H::kPaySuccess, "支付成功"}, {H::kPayFail, "支付失败"},         {H::kPayCancel, "支付取消"},
        {H::kPayTimeOut, "支付超时"}, {H::kPayNetworkError, "网络错误"}, {H::kPayNowPaying, "正在进行中"},
    };
    return table;
}

const std::map<int, std::string>& PresentResultMsg() {
    // The map sorts by code, so the order of the rows does not matter: 3 finds the NO_RIGHT text
    // and 5 the DENIED text.
    static const std::map<int, std::string> table = {
        {S::PresentItemResult::SUCCESS, "赠送成功！"},
        {S::PresentItemResult::FAILED, "赠送失败，请检查输入ID是否输入正确！"},
        {S::PresentItemResult::NOT_ENOUGH, "赠送物品数量不够！"},
        {S::PresentItemResult::DENIED, "该物品不能赠送！"},
        {S::PresentItemResult::NO_RIGHT, "没有贵族权限！"},
        {S::PresentItemResult::REACH_LIMIT, "达到当前贵族赠送上限！"},
    };
    return table;
}

std::optional<std::string> text(const std::map<int, std::string>& table, int code) {
    auto it = table.find(code);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// An amount of 500 gives "银行取款500金蛋", with no grouping of digits.
std::string Battle::BankWithdrawnTip(int64_t amount) { return "银行取款" + std::to_string(amount) + "金蛋"; }

}  // namespace marlinor::MsgConfig

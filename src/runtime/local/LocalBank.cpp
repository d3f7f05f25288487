// The local deployment's bank: the logged-in user's hand and bank wealth,
// the bank password, deposits and withdrawals, each answered with the
// plaza's result code as the hall's service tables number them. Hand plus
// bank stays the account's total; a change is told as a user update and the
// new bank wealth.
#include "core/Log.h"
#include "core/Value.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {

using SessionEvent = PlazaSessionEventType;

constexpr int kBankLoginOk = 0, kBankLoginUninit = 2, kBankLoginPassWrong = 3, kBankLoginVerifyWrong = 4;
constexpr int kWealthOk = 0, kWealthFailed = -1, kDepositNotEnough = 9;
constexpr int kWithdrawPassWrong = 7, kWithdrawNotEnough = 8, kWithdrawVerifyWrong = 9, kWithdrawUninit = 15;
constexpr int kModifyBankOk = 0, kModifyBankIncorrect = 7, kModifyBankUninit = 15;
// The bank verifies by password only: the local plaza sends no SMS codes, so
// any other verification kind is a wrong code.
constexpr int kBankVerifyByPassword = 0;

class LocalBank {
public:
    explicit LocalBank(std::shared_ptr<LocalAccounts> accounts) : _accounts(std::move(accounts)) {}

    void answer(Runtime& rt, const Request& r) const {
        const int64_t user = rt.myself().GetId();
        auto account = user ? _accounts->find(user) : std::nullopt;
        if (!account) {
            GC_WARN("local plaza: {} without a logged-in user", r.name);
            return;
        }
        PlazaSession& plaza = rt.plaza();
        auto arg = [&r](size_t i) { return core::arg(r.args, i); };
        const std::string& n = r.name;
        if (n == "SendGetUserBankWealth") {
            plaza.dispatch(SessionEvent::EVENT_USER_GET_BANK_WEALTH, {account->bankWealth});
        } else if (n == "SendCheckBankPassInit") {
            plaza.dispatch(SessionEvent::EVENT_CHECK_BANK_PASS_INIT, {!account->bankPasswordDigest.empty()});
        } else if (n == "SendLoginBank") {
            int code = account->bankPasswordDigest.empty()                       ? kBankLoginUninit
                       : arg(1).toInt() != kBankVerifyByPassword                 ? kBankLoginVerifyWrong
                       : _accounts->checkBankPassword(user, arg(0).toText())     ? kBankLoginOk
                                                                                 : kBankLoginPassWrong;
            plaza.dispatch(SessionEvent::EVENT_LOGIN_BANK, {code, code == kBankLoginOk ? account->bankWealth : 0});
        } else if (n == "SendDepositWealth") {
            const int64_t amount = arg(0).toInt();
            int code = amount > account->wealth           ? kDepositNotEnough
                       : _accounts->deposit(user, amount) ? kWealthOk
                                                          : kWealthFailed;
            if (code == kWealthOk) wealthChanged(rt, user);
            plaza.dispatch(SessionEvent::EVENT_DEPOSIT_WEALTH, {code});
        } else if (n == "SendWithdrawWealth") {
            const int64_t amount = arg(1).toInt();
            const std::string password = arg(0).toText();
            int code = account->bankPasswordDigest.empty()                ? kWithdrawUninit
                       : arg(2).toInt() != kBankVerifyByPassword          ? kWithdrawVerifyWrong
                       : !_accounts->checkBankPassword(user, password)    ? kWithdrawPassWrong
                       : amount > account->bankWealth                     ? kWithdrawNotEnough
                       : _accounts->withdraw(user, password, amount)      ? kWealthOk
                                                                          : kWealthFailed;
            if (code == kWealthOk) wealthChanged(rt, user);
            plaza.dispatch(SessionEvent::EVENT_WITHDRAW_WEALTH, {code});
        } else if (n == "SendModifyBankPass") {
            int code = account->bankPasswordDigest.empty()                                       ? kModifyBankUninit
                       : _accounts->changeBankPassword(user, arg(0).toText(), arg(1).toText()) ? kModifyBankOk
                                                                                               : kModifyBankIncorrect;
            plaza.dispatch(SessionEvent::EVENT_MODIFY_BANK_PASS, {code});
        }
    }

private:
    void wealthChanged(Runtime& rt, int64_t user) const {
        auto now = _accounts->find(user);
        if (!now) return;
        LocalPlaza::logHoldings(*now);
        rt.myself().setWealth(now->wealth);
        rt.myself().markUpdated({USER_FIELD_WEALTH});
        rt.plaza().dispatch(SessionEvent::EVENT_USER_UPDATE, {});
        rt.plaza().dispatch(SessionEvent::EVENT_USER_GET_BANK_WEALTH, {now->bankWealth});
    }

    std::shared_ptr<LocalAccounts> _accounts;
};

}  // namespace

void installLocalBank(LocalBackend& backend) {
    auto bank = std::make_shared<LocalBank>(backend.accounts);
    for (const char* name : {"SendGetUserBankWealth", "SendCheckBankPassInit", "SendLoginBank", "SendDepositWealth",
                             "SendWithdrawWealth", "SendModifyBankPass"})
        backend.plaza.serve(name, [bank](Runtime& rt, const Request& r) { bank->answer(rt, r); });
}

}  // namespace runtime::local

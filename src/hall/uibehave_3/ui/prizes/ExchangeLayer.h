#pragma once
// The prize hall: the ticket shop (awards bought with prize tickets), the
// prizes the player holds and has delivered, and the exchange records, each a
// list loaded 20 entries a page. Every exchange starts in the prize detail
// dialog; goods go through the addressee form, held phone credit through the
// phone-credit dialog, and both kinds of phone prize need a bound number.
//
// An exchange answer, a detail's exchange button and a binding's success act
// here only while this dialog asked for them, so another open screen's
// exchange never lands in the prize hall.
//
// Reached from: the Exchange plug-in button ("ExchangeLayer", then
// showWithAward).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/prizes/PrizeLists.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"

namespace hall {

class ExchangeLayer : public DialogBase, public AwardPageScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/exchange_ui";
    static constexpr const char* kGrantedImage = "images/Exchange/grant.png";
    enum Tab { kAwards = 0, kPrizes = 1, kRecords = 2 };

    static core::RefPtr<ExchangeLayer> create() { return DialogBase::create<ExchangeLayer>(); }

    void showWithAward() override { showWith(kAwards); }
    void showWithPrize() { showWith(kPrizes); }
    void showWithRecord() { showWith(kRecords); }

    void onEnter() override;
    void onExit() override;

    // Selecting a tab (a tap on its label, or the opening).
    void onPageBtnClick(Tab tab);
    // The list of a tab reached its bottom.
    void onListBottom(Tab tab);

    // What the dialog shows, for the tests.
    std::optional<Tab> selectedTab() const { return _selected; }
    engine::ui::ScrollView* list(Tab tab) const { return _tabs[tab].list; }
    const paging::ListPager& pager() const { return _pager; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    struct TabWidgets : paging::PagedTab {
        engine::ui::Text* label = nullptr;
        engine::Node* light = nullptr;
    };
    struct Award {
        int64_t id = 0, price = 0, kind = 0;
        std::string name;
    };

    void showWith(Tab tab);
    void registerHandlers();
    // The first page and a further page of each tab; the three tabs share one body each.
    void iniAwardInfo(bool ok, const core::Json& reply) { iniList(kAwards, ok, reply); }
    void iniPrizeInfo(bool ok, const core::Json& reply) { iniList(kPrizes, ok, reply); }
    void iniRecordInfo(bool ok, const core::Json& reply) { iniList(kRecords, ok, reply); }
    void addNextPageAward(bool ok, const core::Json& reply) { addNextPage(kAwards, ok, reply); }
    void addNextPagePrize(bool ok, const core::Json& reply) { addNextPage(kPrizes, ok, reply); }
    void addNextPageRecord(bool ok, const core::Json& reply) { addNextPage(kRecords, ok, reply); }
    void iniList(Tab tab, bool ok, const core::Json& reply);
    void addNextPage(Tab tab, bool ok, const core::Json& reply);
    void toastFailure(Tab tab, bool ok, const core::Json& reply) const;
    void addEntries(Tab tab, const core::Json& reply);
    void addAward(const core::Json& entry);
    void addPrize(const core::Json& entry);
    void addRecord(const core::Json& entry, size_t position);
    void onAwardBtnClick(const Award& award);
    void onPrizeItemClick(const core::Value& prizeId, int64_t templateId, int64_t kind);
    void onExchangeBtnClickedCallBack();
    void confirmAward();
    void onExchangedPrize();
    void startBinding(int payMode);
    void onBindMobileCallBack();
    void handleRequestAwardTicket(bool ok, const core::Json& reply);
    void handlePrizeExchangeCallback(bool ok, const core::Json& reply);
    void onUserUpdate();
    void showWaitingLayer(bool show, engine::Node* panel = nullptr);

    engine::Node* _root = nullptr;
    engine::Node* _background = nullptr;
    engine::Node* _tabBar = nullptr;
    engine::Node* _tipBubble = nullptr;
    engine::ui::Text* _ticketText = nullptr;
    engine::Node* _emptyNotice = nullptr;
    std::array<TabWidgets, 3> _tabs;
    std::optional<Tab> _switchShow;
    std::optional<Tab> _selected;
    paging::ListPager _pager;
    std::optional<Award> _award;
    int64_t _awardType = 0;
    int _payMode = 0;
    // The answers of this page's exchanges, and of those its forms send, bound to it.
    std::function<void(bool, const core::Value&)> ticketAnswer();
    std::function<void(bool, const core::Value&)> prizeAnswer();

    bool _detailOpen = false;
};

}  // namespace hall

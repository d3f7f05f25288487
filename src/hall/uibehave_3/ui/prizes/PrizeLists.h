#pragma once
// What the prize hall, the prize detail and the red-packet dialog share: pages
// of 20, the paging values kept in theHallDataMgr (pages in all, the page
// shown, the page shown before it) with the dialog's own latch, the rule for
// asking the next page at the bottom of a list, the red-packet money in
// tenths, and the pictures of awards and prizes from their tables.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace hall::paging {

inline constexpr int64_t kPageSize = 20;

// Pages of kPageSize for TotalNum entries.
int64_t totalPages(int64_t totalNum);

class ListPager {
public:
    enum class Latch { Open, Asked, Arrived };

    // A tab selected: the three values of the data store and the latch cleared.
    void reset();
    // Page 1's reply: the pages in all and the page shown.
    void firstPage(const core::Json& reply);
    // A further page's reply: the page before, the page shown, the latch.
    void nextPage(const core::Json& reply);
    // The list reached its bottom: the page to ask for, or 0 when none is asked
    // (the same page twice, the last page shown, or one on its way). Asking
    // sets the latch until a tab is selected again or the page arrives.
    int64_t askNext();
    // A further page failed in a way that lets the bottom of the list ask again.
    void reopen() { _latch = Latch::Open; }
    Latch latch() const { return _latch; }

private:
    Latch _latch = Latch::Open;
};

// One tab's list: its panel, its scroll view and the row template taken out
// of the list (held for cloning until the dialog exits).
struct PagedTab {
    engine::ui::Widget* panel = nullptr;
    engine::ui::ScrollView* list = nullptr;
    core::RefPtr<engine::ui::Widget> item;
    // "<name>_panel" under parent with its "<name>_list" and "<name>_item":
    // the panel hidden, onBottom heard when the list reaches its bottom.
    static PagedTab take(engine::Node* parent, const std::string& name, std::function<void()> onBottom);
};

// Where the view stands after a page of n entries has been added as page p:
// the ticket shop and the records of the prize hall.
double scrollPercent(int64_t page, int64_t n);
// The red-packet lists' rule: a full page stands at (p - 1) / p.
double redPacketScrollPercent(int64_t page, int64_t n);

// Red-packet money: a count of tenths shown with one decimal (125 -> "12.5").
std::string tenths(int64_t count);
// A table price in money units, as whole tenths (5.0 -> 50).
int64_t priceTenths(double price);

}  // namespace hall::paging

namespace hall::prizes {

// Prize kinds.
inline constexpr int64_t kGoods = 0, kWealth = 1, kPhoneCredit = 5, kDiamond = 6, kRedPacket = 7;

// The award file's row of a template id, or null.
const core::Json* awardRow(int64_t templateId);
// An award's picture: the award file's, else the default of its kind ("" for none).
std::string awardImage(int64_t templateId, int64_t kind);
// An award is hot when its row says so, or when the award file has no row for it.
bool awardHot(int64_t templateId);
// A held prize's picture from the prize file ("" for none).
std::string prizeImage(int64_t templateId);

}  // namespace hall::prizes

/*
 * Supplies the arithmetic and table lookups behind paged prize lists. A first reply sets the page
 * total and current page in theHallDataMgr, each further reply moves the current page to the
 * previous one, and askNext compares the two to decide whether the bottom of a list asks for more.
 * Those values are shared through the data store while the latch belongs to each pager, so a pager
 * must be reset before another list uses it. The lookups return pointers into the config tables,
 * or defaults where a row is absent.
 */
#include "hall/uibehave_3/ui/prizes/PrizeLists.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"

namespace hall::paging {

// Rounds up, so a partly filled page counts: 41 entries give (41 + 19) / 20 = 3 pages, 40 give 2.
int64_t totalPages(int64_t totalNum) { return totalNum <= 0 ? 0 : (totalNum + kPageSize - 1) / kPageSize; }

void ListPager::reset() {
    theHallDataMgr->TotalPageIndex.reset();
    theHallDataMgr->CurPageIndex.reset();
    theHallDataMgr->BefPageIndex.reset();
    _latch = Latch::Open;
}

void ListPager::firstPage(const core::Json& reply) {
    theHallDataMgr->TotalPageIndex = totalPages(core::jsonInt(core::member(reply, "TotalNum")));
    theHallDataMgr->CurPageIndex = core::jsonInt(core::member(reply, "CurrentPageIndex"));
}

// The old current page must be saved before it is overwritten. If the server repeats a page, both
// values become equal and askNext stops asking.
void ListPager::nextPage(const core::Json& reply) {
    theHallDataMgr->BefPageIndex = theHallDataMgr->CurPageIndex;
    theHallDataMgr->CurPageIndex = core::jsonInt(core::member(reply, "CurrentPageIndex"));
    _latch = Latch::Arrived;
}

int64_t ListPager::askNext() {
    const auto& data = *theHallDataMgr;
    // Right after reset both indexes are empty and so equal, which also blocks asking before page
    // 1 has arrived.
    if (data.BefPageIndex == data.CurPageIndex || _latch == Latch::Asked) return 0;
    if (!data.CurPageIndex || *data.CurPageIndex >= data.TotalPageIndex.value_or(0)) return 0;
    _latch = Latch::Asked;
    return *data.CurPageIndex + 1;
}

PagedTab PagedTab::take(engine::Node* parent, const std::string& name, std::function<void()> onBottom) {
    using engine::layout::seekWidget;
    PagedTab tab;
    tab.panel = seekWidget<engine::ui::Widget>(parent, name + "_panel");
    tab.list = seekWidget<engine::ui::ScrollView>(tab.panel, name + "_list");
    auto* item = seekWidget<engine::ui::Widget>(tab.list, name + "_item");
    // The reference is taken before the item leaves the list; otherwise removal could destroy the
    // template that rows are cloned from.
    tab.item = core::RefPtr<engine::ui::Widget>(item);
    item->removeFromParent();
    tab.panel->setVisible(false);
    tab.list->addEventListener([onBottom = std::move(onBottom)](core::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM && onBottom) onBottom();
    });
    return tab;
}

// Gives the share of entries that precede the new page: page 3 with 5 entries is 40 / 45, about
// 88.9 percent.
double scrollPercent(int64_t page, int64_t n) {
    const double before = static_cast<double>(std::max<int64_t>(page - 1, 0) * kPageSize);
    if (before + static_cast<double>(n) <= 0) return 0;
    return 100.0 * before / (before + static_cast<double>(n));
}

double redPacketScrollPercent(int64_t page, int64_t n) {
    // An empty page also takes the full-page rule: page 3 with no entries stands at 66.7 here,
    // where scrollPercent would give 100.
    if (n % kPageSize != 0) return scrollPercent(page, n);
    if (page <= 0) return 0;
    return 100.0 * static_cast<double>(page - 1) / static_cast<double>(page);
}

std::string tenths(int64_t count) { return fmt::format("{:.1f}", static_cast<double>(count) / 10.0); }

int64_t priceTenths(double price) { return std::llround(price * 10.0); }

}  // namespace hall::paging

namespace hall::prizes {

namespace {
// The first match wins, and a row without the key reads as -1. The result points into the table
// and is valid only as long as that table is unchanged.
const core::Json* rowOf(const core::Json& table, const char* key, int64_t id) {
    if (!table.is_array()) return nullptr;
    for (const core::Json& row : table)
        if (core::jsonInt(core::member(row, key), -1) == id) return &row;
    return nullptr;
}
}  // namespace

const core::Json* awardRow(int64_t templateId) { return rowOf(theConfigMgr->getAwardJson(), "id", templateId); }

std::string awardImage(int64_t templateId, int64_t kind) {
    // A row with an empty imagePath falls through to the default of its kind, just like a missing
    // row.
    if (const core::Json* row = awardRow(templateId)) {
        const std::string path = core::jsonText(core::member(*row, "imagePath"));
        if (!path.empty()) return path;
    }
    switch (kind) {
        case kWealth: return "images/Misc3/wealth_img.png";
        case kPhoneCredit: return "images/Exchange/prizes/telephone_fare.png";
        case kDiamond: return "images/Misc3/diamond_img.png";
        default: return "";
    }
}

bool awardHot(int64_t templateId) {
    const core::Json* row = awardRow(templateId);
    // Only a JSON true counts as hot; a number 1 or a missing field doesn't.
    return !row || core::member(*row, "hot") == core::Json(true);
}

std::string prizeImage(int64_t templateId) {
    const core::Json* row = rowOf(theConfigMgr->getPrizeJson(), "prizeId", templateId);
    return row ? core::jsonText(core::member(*row, "img")) : std::string();
}

}  // namespace hall::prizes

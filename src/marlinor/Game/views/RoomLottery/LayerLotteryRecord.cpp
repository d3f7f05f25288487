/*
 * Fills a scrolling list with lottery records page by page, from a queue that holds the rows not
 * yet shown. showRecordList replaces the queue and adds the first page; the list's bottom event
 * then goes through onScrollToBottom to addPage, which moves records from the queue into rows
 * through addRow. _isCanLoad closes that path for a short pause after each further page. initUI
 * must have run before showRecordList, since it finds the list and sets its row model.
 */
#include "marlinor/Game/views/RoomLottery/LayerLotteryRecord.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/common/GameClientLibUtil.h"
#include "marlinor/Common/NodeReward.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;

namespace {

constexpr int kNameWidth = 12;

// The hall's shortening rule; it keeps no state, so a local one serves
// before the hall's services are bound.
std::string shortName(const std::string& name) {
    static const hall::GameClientLibUtil util;
    const auto& lib = *hall::theGameClientLibUtil;
    return lib.getShortName(name, kNameWidth, kNameWidth).value_or(name);
}

}  // namespace

core::RefPtr<LayerLotteryRecord> LayerLotteryRecord::create() { return LayerBase::create<LayerLotteryRecord>(); }

LayerLotteryRecord::LayerLotteryRecord() : LayerBase({kLayout, {0, 0, 0, 0}, true}) {}

void LayerLotteryRecord::initUI(const core::Args&) {
    _listviewRecord = layout::seekWidget<ui::ListView>(getRootNode(), "listviewRecord");
    // The layout's first row serves as the model for later rows, so it has to be taken before
    // removeAllItems empties the list.
    if (auto* model = _listviewRecord->getItem(0)) _listviewRecord->setItemModel(model);
    _listviewRecord->removeAllItems();
    _listviewRecord->setScrollBarEnabled(false);
    _listviewRecord->setBounceEnabled(true);
    _listviewRecord->addEventListener([this](core::Ref*, ui::ScrollView::EventType type) {
        if (type == ui::ScrollView::EventType::SCROLL_TO_BOTTOM) onScrollToBottom();
    });
}

void LayerLotteryRecord::showRecordList(const core::Json& records) {
    _pageNum = 1;
    _isCanLoad = true;
    _records.clear();
    if (records.is_array()) {
        _records.assign(records.begin(), records.end());
    } else {
        core::log("room lottery records: the reply's list is not a list, no rows shown");
    }
    // Taken before addPage pops the first rows, so it stays the full count while _records shrinks.
    _total = static_cast<int>(_records.size());
    _listviewRecord->removeAllItems();
    addPage();
}

void LayerLotteryRecord::addPage() {
    if (_records.empty()) return;
    // Counting begins at 1 and goes up before the rows are added, so the first page of a long list
    // leaves 2 here; a single record keeps it at 1.
    _pageNum = std::min(_pageNum + 1, _total);
    // The last page may be short: 8 records give 6 rows, then 2.
    for (int i = 0; i < kPageSize && !_records.empty(); ++i) {
        addRow(_records.front());
        _records.pop_front();
    }
}

void LayerLotteryRecord::addRow(const core::Json& record) {
    _listviewRecord->pushBackDefaultItem();
    Node* row = _listviewRecord->getItem(static_cast<int>(_listviewRecord->getItemCount()) - 1);
    if (!row) return;  // a layout whose list has no row model
    using core::jsonInt;
    using core::jsonText;
    using core::member;
    Utility::setLabelText(layout::seekWidget<Node>(row, "textTime"), jsonText(member(record, "time")));
    Utility::setLabelText(layout::seekWidget<Node>(row, "textNickName"),
                          shortName(jsonText(member(record, "nickName"))));
    Utility::setLabelText(layout::seekWidget<Node>(row, "numVipLevel"),
                          std::to_string(jsonInt(member(record, "vipLevel"))));

    const std::string wealth = jsonText(member(record, "wealth"));
    const auto amount = core::parseNumber(wealth);
    if (!amount) core::logf("room lottery record: amount '{}' is not a number, shown as 0", wealth);
    const FixUnitAmount shown = Utility::convertNumForFixUnit(amount.value_or(0));
    auto* rewards = layout::seekWidget<ui::ListView>(row, "listviewReward");
    rewards->setScrollBarEnabled(false);
    Utility::setLabelText(layout::seekWidget<Node>(row, "numReward"), NodeReward::amountText(shown.value));
    auto* tag = layout::seekWidget<ui::ImageView>(row, "imgTag");
    // Only units 0 and 1 have a picture; for any other unit the tag is hidden, so the row model's
    // own picture doesn't show.
    if (shown.unit == 0 || shown.unit == 1) {
        tag->loadTexture(shown.unit == 0 ? kTagWan : kTagYi);
        tag->setVisible(true);
    } else {
        tag->setVisible(false);
    }
    rewards->refreshView();
}

void LayerLotteryRecord::onScrollToBottom() {
    // Records still waiting mean that _total is above 0, which the division by it below needs.
    if (!_isCanLoad || _records.empty()) return;
    // Closed before the page is added and the list is moved, so a further bottom event during the
    // pause adds no second page.
    _isCanLoad = false;
    addPage();
    runAction(Sequence::create(DelayTime::create(kLoadPause), CallFunc::create([this] { _isCanLoad = true; })));
    _listviewRecord->jumpToPercentVertical((_pageNum - 0.5) * kPageSize / _total * 100);
}

}  // namespace marlinor

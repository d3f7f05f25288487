/*
 * Builds the winners list from its layout, asks for the draws shortly after the panel enters the
 * scene, and fills and rolls the list once a usable reply arrives. The row model taken out by
 * create() serves showRecords, which starts rollOnce, and that step starts itself again after each
 * row.
 */
#include "marlinor/Hall/Lottery/PanelLotteryRecord.h"

#include "core/JsonUtil.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

namespace ui = engine::ui;
using namespace engine;
using core::jsonText;
using core::member;

core::RefPtr<PanelLotteryRecord> PanelLotteryRecord::create(int64_t lotteryId) {
    auto panel = core::make<PanelLotteryRecord>();
    panel->setName("panelLotteryRecord");
    panel->_lotteryId = lotteryId;
    panel->_root = layout::LayoutLoader::createNode(kCsbFile);
    panel->addChild(panel->_root.get());
    panel->_list = Utility::seekChildByName<ui::ListView>(panel->_root.get(), "listviewRecordes");
    panel->_list->setScrollBarEnabled(false);
    panel->_list->setItemsMargin(0);
    panel->_list->getInnerContainer()->setPosition(0, 0);
    // The model is held by a counted reference, so it outlives the clearing of the list that
    // follows and can be cloned for each reply.
    panel->_model = Utility::seekChildByName<ui::Widget>(panel->_list, "nodeRecord");
    panel->_list->removeAllItems();
    return panel;
}

// Rounds the number of repeats up so that whole rounds of the records are shown: 3 records give
// (10 + 3 - 1) / 3 = 4 rounds, so 12 rows. Zero returns early, which also keeps the division from
// dividing by zero.
size_t PanelLotteryRecord::rowCount(size_t records) {
    if (records == 0 || records >= kMinRows) return records;
    return records * ((kMinRows + records - 1) / records);
}

void PanelLotteryRecord::onEnter() {
    Node::onEnter();
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_LOTTERY_DRAW_RESULT, this,
                                             [this](const core::Args& v) { showRecords(core::arg(v, 0).toBool(), core::arg(v, 1).json()); });
    scheduleOnce([this](double) { hall::theVexoApiRequest->requestLotteryDrawResults(true, 1, 30, _lotteryId); },
                 kRequestDelay, "askWinners");
}

void PanelLotteryRecord::showRecords(bool ok, const core::Json& reply) {
    if (!ok || !core::jsonTruthy(member(reply, "IsSuccess"))) return;
    const core::Json& records = member(reply, "Records");
    if (!records.is_array() || records.empty()) return;
    // A roll still running from an earlier reply must stop before its rows go, as its callback
    // reads the first item.
    _list->stopAllActions();
    _list->getInnerContainer()->stopAllActions();
    _list->removeAllItems();
    const size_t rows = rowCount(records.size());
    for (size_t i = 0; i < rows; ++i) {
        const core::Json& record = records[i % records.size()];
        auto row = _model->clone();
        const auto name = hall::theGameClientLibUtil->getShortName(jsonText(member(record, "Nickname")), 12, 12);
        Utility::setLabelText(Utility::seekChildByName(row.get(), "textUserName"), name.value_or(""));
        Utility::setLabelText(Utility::seekChildByName(row.get(), "textPrizeName"), jsonText(member(record, "ItemName")));
        _list->pushBackCustomItem(row);
    }
    _list->getInnerContainer()->setPosition(0, 0);
    scheduleOnce([this](double) { rollOnce(); }, kRollDelay, "roll");
}

void PanelLotteryRecord::rollOnce() {
    auto items = _list->getItems();
    if (items.empty()) return;
    // One step is exactly a row plus the margin, so putting the container back while the first row
    // moves to the end shows no jump.
    const double step = items.front()->getContentSize().height + _list->getItemsMargin();
    Node* inner = _list->getInnerContainer();
    inner->runAction(Sequence::create(MoveBy::create(kRollSeconds, {0, step}), CallFunc::create([this] {
                                          _list->getInnerContainer()->setPosition(0, 0);
                                          // The copy is added before the original is removed, so
                                          // even a single row never leaves the list empty.
                                          _list->pushBackCustomItem(_list->getItems().front()->clone());
                                          _list->removeItem(0);
                                          rollOnce();
                                      })));
}

}  // namespace marlinor

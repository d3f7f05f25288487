#pragma once
// The lucky-bag wheel's winners: the latest draws of the lottery as a list
// that rolls up one row every two seconds for as long as it is shown. A
// short list is repeated until it holds at least ten rows.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class PanelLotteryRecord : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/lottery/panelLotteryRecord.csb";
    static constexpr int kMinRows = 10;
    static constexpr double kRollSeconds = 2, kRequestDelay = 0.3, kRollDelay = 0.5;

    static core::RefPtr<PanelLotteryRecord> create(int64_t lotteryId);

    // How many rows n records fill: n x ceil(10 / n) below ten, else n.
    static size_t rowCount(size_t records);
    void showRecords(bool ok, const core::Json& reply);
    engine::ui::ListView* list() const { return _list; }

    void onEnter() override;

private:
    void rollOnce();

    int64_t _lotteryId = 0;
    core::RefPtr<engine::Node> _root;
    engine::ui::ListView* _list = nullptr;
    core::RefPtr<engine::ui::Widget> _model;
};

}  // namespace marlinor

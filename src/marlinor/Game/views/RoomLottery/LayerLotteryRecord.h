#pragma once
// The room lottery's past winners, six rows a page: a page more each time the
// list is scrolled to its bottom while records remain. Filled anew by every
// reply of the game server (showRecordList), shown by the battle scene; a
// touch outside its main panel hides it.
#include <cstdint>
#include <deque>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class ListView;
}

namespace marlinor {

class LayerLotteryRecord : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/roomLottery/layerLottryRecord.csb";
    static constexpr const char* kTagWan = "marlinor/game/images/RoomLottery/wan.png";
    static constexpr const char* kTagYi = "marlinor/game/images/RoomLottery/yi.png";
    static constexpr int kPageSize = 6;
    static constexpr double kLoadPause = 0.1;  // loading is allowed again this long after a page

    static core::RefPtr<LayerLotteryRecord> create();

    LayerLotteryRecord();

    // Records of {time, nickName, vipLevel, wealth (decimal text)}, newest
    // first as the server sends them; anything but a list shows no rows.
    void showRecordList(const core::Json& records);

    engine::ui::ListView* getListView() const { return _listviewRecord; }
    int getPageNum() const { return _pageNum; }
    size_t remainingRecords() const { return _records.size(); }

protected:
    void initUI(const core::Args& args) override;

private:
    void addPage();
    void addRow(const core::Json& record);
    void onScrollToBottom();

    engine::ui::ListView* _listviewRecord = nullptr;
    int _pageNum = 1;
    bool _isCanLoad = true;
    int _total = 0;
    std::deque<core::Json> _records;
};

}  // namespace marlinor

#pragma once
// The red-packet centre: the balance in yuan and three pages behind tabs (the
// red-packet tasks, the exchange shop and the exchange records), built from
// the pages of RedPkgConfig. Opened as "LayerRedPkg" with the page to show:
// the lobby's BtnRedPkg (1 with tasks to collect, else 2), the user centre's
// exchange button and the bag (2).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class ScrollView;
class Widget;
}  // namespace engine::ui

namespace runtime {
class Quest;
}

namespace marlinor {

// A page of the centre: made hidden in place of its layout node.
class RedPkgPage : public engine::Node {
public:
    virtual void show() { setVisible(true); }
    virtual void hide() { setVisible(false); }

protected:
    // The page's layout, sized as the node it replaces.
    engine::Node* loadPage(std::string_view layout, const engine::Size& size);
};

// The red-packet tasks: the user's quests of the red-packet category that are
// in their time range, in the lobby's quest panel.
class PanelTask : public RedPkgPage {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/redPkg/panelTask.csb";
    static constexpr const char* kQuestLayout = "marlinor/hall/ui/redPkg/panelTask_0.csb";
    static constexpr const char* kNoQuests = "任务数据获取失败，请稍后再试";
    static core::RefPtr<PanelTask> create(const engine::Size& size);
    // The quests kept at the server time now.
    static std::vector<runtime::Quest*> redPacketQuests(int64_t serverTime);
    void rebuild();
    engine::Node* questPanel() const { return _questPanel.get(); }

    void onEnter() override;

private:
    engine::Node* _root = nullptr;
    core::RefPtr<engine::Node> _questPanel;
};

// The exchange records, twenty a page, the next page asked for at the bottom.
class PanelRecord : public RedPkgPage {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/redPkg/panelRecord.csb";
    static constexpr int64_t kPageSize = 20;

    static core::RefPtr<PanelRecord> create(const engine::Size& size);
    void show() override;
    void onRecords(bool ok, const core::Json& reply);
    void onScrolledToBottom();
    engine::ui::ScrollView* view() const { return _view; }
    int64_t pageIndex() const { return _pageIndex; }
    int64_t totalPage() const { return _totalPage; }
    bool requesting() const { return _requesting; }
    static std::string timeText(int64_t seconds);

    void onEnter() override;
    void onExit() override;

private:
    void request(int64_t page);

    engine::ui::ScrollView* _view = nullptr;
    core::RefPtr<engine::ui::Widget> _rowModel;
    int64_t _pageIndex = 1, _totalPage = 0;
    bool _requesting = false;
};

class LayerRedPkg : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/redPkg/layerRedPkg.csb";
    static constexpr double kBalanceDelay = 0.3;

    LayerRedPkg() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    // show(page): page 1 when none is given.
    void showWith(const core::Args& args) override;
    void selectPage(int page);
    int selectedPage() const { return _selected; }
    RedPkgPage* page(int page) const;
    void updateBalance();
    // The balance text: count / 10 with one decimal (the runtime keeps red
    // packets in tenths of a yuan); 13 gives "1.3".
    static std::string balanceText(int64_t count);

    void onEnter() override;

protected:
    void initUI(const core::Args& args) override;

private:
    struct Tab {
        engine::ui::Widget* button = nullptr;
        RedPkgPage* page = nullptr;
        std::string selected, unselected;
    };
    void setTab(const Tab& tab, bool selected);

    std::vector<Tab> _tabs;
    int _selected = 0;
};

}  // namespace marlinor

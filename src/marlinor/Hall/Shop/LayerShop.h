#pragma once
// The fishing shop: one page at a time of the shop table's pages, each a
// column of boards of four entries, with the VIP strip on top. Opened by
// name ("LayerShop.showWithPageId" of the lobby actions, page 2 by default)
// from the lobby, the battle and the dialogs that send a player to buy, and
// by the hall's recharge requests (the hall's screen "LayerShop", page 1).
// A page number the table has no page for shows nothing.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class Button;
class ListView;
class ScrollView;
}  // namespace engine::ui

namespace marlinor {

class PanelVipInfo;

class LayerShop : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/shop/layerShop.csb";
    static constexpr const char* kBtnCur = "marlinor/hall/images/SunvaleShop/btnCur.png";
    static constexpr const char* kBtnOther = "marlinor/hall/images/SunvaleShop/btnOther.png";
    static constexpr int64_t kDefaultPage = 2;
    static constexpr int64_t kRechargePage = 1;

    // Made, added to the running scene and shown on the page.
    static LayerShop* showWithPageId(int64_t pageId = kDefaultPage);
    // The lobby action and the hall's screen.
    static void registerActions();

    LayerShop() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}
    // False, and nothing shown, for a page without a button.
    bool showPage(int64_t pageId);
    void showWith(const core::Args& args) override;

    int64_t currentPage() const { return _current; }
    engine::ui::ScrollView* scrollView() const { return _scroll; }

protected:
    void initUI(const core::Args& args) override;

private:
    void switchPage(int64_t pageId);
    void markButton(engine::ui::Button* button, bool selected);

    core::Json _pages = core::Json::array();
    std::vector<engine::ui::Button*> _buttons;  // index: page number - 1
    engine::ui::ScrollView* _scroll = nullptr;
    int64_t _current = 0;
};

}  // namespace marlinor

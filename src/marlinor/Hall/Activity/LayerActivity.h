#pragma once
// The lobby's activity centre: a column of tabs, one per activity that is on
// now, and the page of the selected activity, made anew at each selection
// from the hall's activity pages by the activity id (an id without a page
// leaves the page empty). Reached from the activity button (no page), the
// mystery-shop button (page 41001) and the pop-up queue.
//
// The tabs come from a copy of the hall's activity list: an entry outside its
// show range is left out of this opening only, so one whose range begins
// later appears then.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/Activity/NodeActiveBtn.h"

namespace marlinor {

class LayerActivity : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/layerActivity.csb";
    static constexpr engine::Color3B kNormalColor{52, 80, 172};
    static constexpr engine::Color3B kSelectedColor{165, 73, 5};
    static constexpr double kDragDistance = 10;

    // The hall's activity pages, by activity id; the app sets them at start.
    struct Pages {
        std::function<core::RefPtr<engine::Node>(int64_t id, const core::Json& entry)> create;
        std::function<bool(int64_t id)> has;
    };
    static Pages& pages();

    static core::RefPtr<LayerActivity> create() { return LayerBase::create<LayerActivity>(); }
    LayerActivity() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerActivity"); }

    // The entries shown, in list order: without a show range or inside it
    // (now by the device), and without timeToOut or not after the server
    // time (an unknown server time hides such an entry).
    static core::Json shownEntries(const core::Json& list, std::optional<int64_t> serverTime);
    // The page id of a show: a number or a numeric text.
    static std::optional<int64_t> pageIdOf(const core::Value& value);

    void showWith(const core::Args& args) override;
    void selectTab(int64_t activityId);

    engine::ui::ListView* tabList() const { return _list; }
    engine::Node* pagePanel() const { return _panelPage; }
    std::optional<int64_t> selectedId() const;

protected:
    void initUI(const core::Args& args) override;
    void registerEventListener(const core::Args& args) override;
    void onHideEnd() override;

private:
    void buildTabs();
    void listenToTaps(NodeActiveBtn* tab);

    core::Json _entries = core::Json::array();
    engine::ui::ListView* _list = nullptr;
    engine::Node* _panelPage = nullptr;
    NodeActiveBtn* _selected = nullptr;
    std::map<int64_t, NodeActiveBtn*> _tabs;
    bool _isDrag = false;
    engine::Vec2 _touchStart;
};

}  // namespace marlinor

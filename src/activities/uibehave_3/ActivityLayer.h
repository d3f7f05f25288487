#pragma once
// The hall's activity centre: the list of current activities beside the page
// of the selected one. Pages are made once per opening, kept while the centre
// is open and shown or hidden as the selection moves.
#include <cstdint>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "activities/uibehave_3/ActivityPages.h"
#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"

namespace hall {

namespace activity {
// The entries of the list that the centre shows on this channel at this time,
// in list order; each carries its page type (its id when it names none). The
// list itself is left as it is, so a window that opens later still opens in
// this run. An unparsable window hides its entry (one log line).
core::Json listedEntries(const core::Json& list, std::string_view channel, int64_t now);
// The page type of an entry: its activityType, else its activityId.
int64_t pageType(const core::Json& entry);
}  // namespace activity

class ActivityLayer : public DialogBase, public ActivityScreen, public activity::EntryList {
public:
    static constexpr const char* kLayout = "ui/ui_3/activity_layer";
    static constexpr engine::Color4B kSelectedColor{165, 73, 5, 255};
    static constexpr engine::Color4B kNormalColor{52, 80, 172, 255};

    static core::RefPtr<ActivityLayer> create() { return DialogBase::create<ActivityLayer>(); }

    void reloadActivityList();
    void onActivityBtnClick(engine::ui::Widget* item);
    void showActivityLayer(int64_t activityId) override;
    // Takes an entry off the list for this opening; a page of it that is
    // shown stays until another entry is chosen.
    void hideEntry(int64_t activityId) override;

    void onEnter() override;
    // The page shown now (null when none) and the page made for an activity.
    engine::Node* currentPage() const { return _current; }
    engine::Node* cachedPage(int64_t activityId) const;
    int64_t selectedId() const;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void setSelectedLook(engine::ui::Widget* item, bool selected);
    engine::ui::Widget* itemOf(int64_t activityId) const;

    core::Json _entries = core::Json::array();  // what the list shows, with their page types
    engine::Node* _body = nullptr;
    engine::ui::ListView* _list = nullptr;
    engine::Node* _panel = nullptr;
    core::RefPtr<engine::ui::Widget> _itemTemplate;
    engine::ui::Widget* _selected = nullptr;
    engine::Node* _current = nullptr;
    std::map<int64_t, core::RefPtr<engine::Node>> _pages;
};

// The centre under its name, for the plug-in buttons, the adverts and the pop-up queue.
void registerActivityScreens();

}  // namespace hall

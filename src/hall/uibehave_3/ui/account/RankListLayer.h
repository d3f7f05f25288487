#pragma once
// The rank dialog: a row of tabs from the packaged tab list "ranks/ranks.json"
// (those of the app's channel, by sortId), each naming a ranking panel that
// the dialog shows under the tabs. The panels come from the rank plug-in,
// which registers them by the names the tab list uses; a name no panel is
// registered under shows nothing ("no this rule").
//
// Reached from: the Rank plug-in button (registry name "RankListLayer").
#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class RankListLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/rank_layer";

    // The panels by rankId, filled by the rank plug-in's registration.
    using PanelRegistry = core::FactoryRegistry<core::RefPtr<engine::Node>>;
    static PanelRegistry& panels();

    static core::RefPtr<RankListLayer> create() { return DialogBase::create<RankListLayer>(); }

    struct Tab {
        int64_t sortId = 0;
        std::string rankId;
        engine::ui::Widget* button = nullptr;  // list_btn
        engine::ui::Widget* image = nullptr;   // list_img
    };
    const std::vector<Tab>& tabs() const { return _tabs; }
    int selected() const { return _selected; }
    engine::Node* panelOnShow() const { return _panel.get(); }

    void onRankListClick(int index);
    void showRankLayer(const std::string& rankId);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void select(int index, bool on);

    engine::Node* _root = nullptr;
    engine::Node* _frame = nullptr;
    engine::Node* _rankNode = nullptr;
    std::vector<Tab> _tabs;
    int _selected = -1;
    core::RefPtr<engine::Node> _panel;
};

}  // namespace hall

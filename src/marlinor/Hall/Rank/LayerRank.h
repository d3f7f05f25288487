#pragma once
// The lobby's ranking dialog: one tab per row of the rank table (RankConfig,
// which a replaced configuration may change) and the ranking panel of the
// selected tab below them. Reached from the rank button (BtnRank), which a
// replaced channel configuration places. A row's panel name picks one of the
// compiled panels; a name none of them has gives a tab that opens nothing.
#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor::rank {

class RankingPanel;

class LayerRank : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/rank/layerRank.csb";

    static core::RefPtr<LayerRank> create() { return LayerBase::create<LayerRank>(); }
    LayerRank() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerRank"); }

    void onBtnSwitchPage(engine::ui::Button* button);
    void setBtnSelected(engine::ui::Button* button, bool selected);

    engine::ui::ListView* tabs() const { return _tabs; }
    RankingPanel* panel() const { return _panelPage; }

protected:
    void initUI(const core::Args& args) override;

private:
    void initSwitchPageBtns();
    const core::Json& rowOf(const engine::ui::Button* button) const;

    core::Json _table = core::Json::array();
    engine::ui::ListView* _tabs = nullptr;
    engine::ui::Button* _btnSelected = nullptr;
    RankingPanel* _panelPage = nullptr;
};

void registerRankLayer();

}  // namespace marlinor::rank

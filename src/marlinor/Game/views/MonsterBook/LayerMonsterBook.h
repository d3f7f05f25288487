#pragma once
// The monster book: the room kind's boss, its normal monsters on three
// pages with a detail card, and the four special monsters, one tab at a
// time. Created once per battle with the room kind; its close button hides
// it.
#include <cstdint>

#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerMonsterDetail;
class PanelBossMonster;
class PanelNormalMonster;
class PanelSpecialMonster;

class LayerMonsterBook : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/book/layerMonsterBook.csb";
    enum Tab { TabBoss = 1, TabNormal = 2, TabSpecial = 3 };

    static core::RefPtr<LayerMonsterBook> create(int sessionId);
    explicit LayerMonsterBook(int sessionId);

    void switchPanel(int tab);
    int sessionId() const { return _sessionId; }
    PanelBossMonster* boss() const { return _boss; }
    PanelNormalMonster* normal() const { return _normal; }
    PanelSpecialMonster* special() const { return _special; }
    LayerMonsterDetail* detail() const { return _detail; }

protected:
    void initUI(const core::Args& args) override;

private:
    int _sessionId;
    PanelBossMonster* _boss = nullptr;
    PanelNormalMonster* _normal = nullptr;
    PanelSpecialMonster* _special = nullptr;
    LayerMonsterDetail* _detail = nullptr;
};

}  // namespace marlinor

#pragma once
// The battle's hero gallery: the heroes (cannon skins) in a focus list, the
// focused hero's figure and battle number, its detail and action panels, a
// type filter with the owned/listed count, and the player's wealth and V币.
// Ownership comes from the player's items, the default skin and the time the
// game server reports left on time-limited skins (asked once, on entering
// the scene). Equipping asks the server; the equipped mark moves only when
// the server's set-cannon-skin message comes back through the battle scene.
#include <cstdint>
#include <map>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/Hero/HeroRoster.h"

namespace engine {
class SkeletonNode;
}

namespace marlinor {

class LayerHeroScrollView;
class NodeFilterList;
class NodeHeroItem;
class PanelHeroBtn;
class PanelHeroDetail;

class LayerHero : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hero/layerHero.csb";
    static constexpr const char* kBackLight = "marlinor/game/ui/sunvale/hero/nodeBackLight.csb";
    static constexpr const char* kBattleNum = "marlinor/game/ui/sunvale/hero/nodeBattleNum.csb";
    static constexpr uint32_t kFirstTimeLimitSkin = 41688;
    static constexpr uint32_t kLastTimeLimitSkin = 41697;
    static constexpr double kFigureDrop = 150;

    static core::RefPtr<LayerHero> create(GameClient* client = nullptr);
    explicit LayerHero(GameClient* client);

    void show() override;
    void hide() override;
    void setCurEquipedSkin(int64_t skinId);
    int64_t curEquipedSkin() const { return _equipped; }
    void setHeroUnlock(int64_t skinId);
    void setWealth(int64_t amount);
    void setGold(int64_t amount);
    int64_t wealth() const { return _wealth; }
    int64_t gold() const { return _gold; }

    // What the gallery shows now.
    const std::vector<HeroRoster::Listed>& listed() const { return _listed; }
    int64_t selectedSkin() const { return _selected; }
    int64_t filter() const { return _filter; }
    const std::map<int64_t, double>& skinSecondsLeft() const { return _secondsLeft; }
    const HeroRoster& roster() const { return _roster; }
    NodeHeroItem* item(int64_t skinId) const;
    LayerHeroScrollView* scrollView() const { return _list; }
    NodeFilterList* filterList() const { return _filterList; }
    PanelHeroDetail* detail() const { return _detail; }
    PanelHeroBtn* actions() const { return _actions; }
    engine::SkeletonNode* figure() const { return _figure.get(); }
    bool figureOwned() const { return _figureOwned; }
    // Selects the hero at a listed position (1 = top), as the list reports it.
    void onChangeHero(int listedPosition);
    void onChangeFilter(int filter);

protected:
    void initUI(const core::Args& args) override;
    void onEnter() override;
    void onExit() override;

private:
    void refreshHeroLists();
    void rebuildList();
    void selectFirst();
    void buildFigure(bool owned);
    void applyHiddenArrangement();
    void onTimeLimitAnswer(const core::Json& map);
    void tick(double dt);

    core::WeakRef<GameClient> _client;
    HeroRoster _roster;
    std::vector<HeroRoster::Listed> _listed;
    std::map<int64_t, core::RefPtr<NodeHeroItem>> _items;
    std::map<int64_t, double> _secondsLeft;
    int64_t _equipped = 0, _selected = 0, _filter = 0, _wealth = 0, _gold = 0;
    bool _attacking = false, _figureOwned = false;

    LayerHeroScrollView* _list = nullptr;
    NodeFilterList* _filterList = nullptr;
    PanelHeroDetail* _detail = nullptr;
    PanelHeroBtn* _actions = nullptr;
    engine::Node* _panelRole = nullptr;
    engine::Node* _numGold = nullptr;
    engine::Node* _numWealth = nullptr;
    engine::Node* _backLight = nullptr;
    engine::Node* _battleNum = nullptr;
    engine::Node* _numBattle = nullptr;
    core::RefPtr<engine::SkeletonNode> _figure, _summon;
    // Shown and hidden positions of the list, the detail and the action panel.
    struct Slide {
        engine::Node* node = nullptr;
        engine::Vec2 shown, hidden;
        double time = 0;
    };
    std::vector<Slide> _slides;
};

}  // namespace marlinor

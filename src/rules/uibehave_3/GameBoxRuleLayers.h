#pragma once
// The rule panels of the three private-room games. Panel 344 (mahjong) has
// every feature: rounds, payment and five rule flags, stored under "opt344";
// panel 296 has rounds and payment, stored under "create_box_option_296";
// panel 225 has a base score and a spring value and stores nothing.
#include <cstdint>
#include <string>

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxRuleLayer.h"

namespace hall {

// Puts the three panels into GameBoxRuleLayer::registry(). Calling it again changes nothing.
void registerGameBoxRules();

// The cost label "限时免费" and its warning tip for too few diamonds.
void showBoxCost(engine::Node* settingBg, const char* tipName, bool colour);

class GameBoxRuleLayer344 : public GameBoxRuleLayer {
public:
    static constexpr const char* kLayout = "rules/uibehave_3/game_box_rule_344";
    static constexpr const char* kStoreKey = "opt344";
    static constexpr const char* kFlagKeys[] = {"DianPao", "DiaoPaoShouSanjia", "QiDui", "SanZuiHu", "QiDuiJiaFan"};
    static core::RefPtr<GameBoxRuleLayer344> create();

    CreateBoxInfo getCreateBoxInfo() override;

    int64_t rounds() const { return _rounds; }
    int64_t payRule() const { return _payRule; }
    int64_t flag(std::string_view key) const;

private:
    enum Flag { DianPao, DiaoPaoShouSanjia, QiDui, SanZuiHu, QiDuiJiaFan, kFlagCount };
    void build();
    void readStored();
    // opt_checkBox_dianpaoshousanjia follows DianPao: only with it on can it be ticked.
    void followDianPao();

    engine::Node* _settingBg = nullptr;
    CheckBoxGroup _roundGroup, _payGroup, _dianPaoGroup;
    engine::ui::CheckBox* _shouSanJia = nullptr;
    int64_t _rounds = 4;
    int64_t _payRule = 1;
    int64_t _flags[kFlagCount] = {0, 0, 0, 0, 0};
};

class GameBoxRuleLayer296 : public GameBoxRuleLayer {
public:
    static constexpr const char* kLayout = "rules/uibehave_3/game_box_rule_296";
    static constexpr const char* kStoreKey = "create_box_option_296";
    static constexpr const char* kDefaultOptions = "Round=4,PayRule=0";
    static core::RefPtr<GameBoxRuleLayer296> create();

    CreateBoxInfo getCreateBoxInfo() override;

private:
    void build();
    engine::Node* _settingBg = nullptr;
    CheckBoxGroup _roundGroup, _payGroup;
    int64_t _rounds = 4;
    int64_t _payRule = 0;
};

class GameBoxRuleLayer225 : public GameBoxRuleLayer {
public:
    static constexpr const char* kLayout = "rules/uibehave_3/game_box_rule_225";
    static core::RefPtr<GameBoxRuleLayer225> create();

    CreateBoxInfo getCreateBoxInfo() override;

private:
    void build();
    CheckBoxGroup _baseGroup, _springGroup;
    int64_t _baseScore = 1;
    int64_t _spring = 100;
};

}  // namespace hall

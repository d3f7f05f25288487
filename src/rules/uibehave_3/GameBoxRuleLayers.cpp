#include "rules/uibehave_3/GameBoxRuleLayers.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/storage/UserDefault.h"
#include "runtime/Myself.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::CheckBox;

namespace {

constexpr engine::Color4B kCostRed{255, 64, 64, 255};
constexpr engine::Color4B kCostGreen{71, 191, 60, 255};
constexpr int64_t kRounds[] = {4, 8, 12};

engine::UserDefault* storage() { return engine::UserDefault::getInstance(); }

CheckBox* box(engine::Node* settingBg, const std::string& name) { return seekWidget<CheckBox>(settingBg, name); }

void addRoundBoxes(CheckBoxGroup& group, engine::Node* settingBg) {
    for (int i = 0; i < 3; ++i) group.add(box(settingBg, "round_checkBox_" + std::to_string(i)), kRounds[i]);
}

void addPayBoxes(CheckBoxGroup& group, engine::Node* settingBg) {
    group.add(box(settingBg, "pay_checkBox_1"), 1);
    group.add(box(settingBg, "pay_checkBox_2"), 0);
}

}  // namespace

void registerGameBoxRules() {
    auto& r = GameBoxRuleLayer::registry();
    r.add(GameBoxRuleLayer::moduleName(344), [] { return core::RefPtr<GameBoxRuleLayer>(GameBoxRuleLayer344::create()); });
    r.add(GameBoxRuleLayer::moduleName(296), [] { return core::RefPtr<GameBoxRuleLayer>(GameBoxRuleLayer296::create()); });
    r.add(GameBoxRuleLayer::moduleName(225), [] { return core::RefPtr<GameBoxRuleLayer>(GameBoxRuleLayer225::create()); });
}

void showBoxCost(engine::Node* settingBg, const char* tipName, bool colour) {
    auto* label = seekWidget<engine::ui::Text>(settingBg, "roomcard_label");
    auto* tip = seekWidget<engine::Node>(label, tipName);
    if (!colour) {
        tip->setVisible(false);
        return;
    }
    // Creating a box is free: the warning only shows for a negative balance.
    const bool few = runtime::theMyself->GetDiamond() < 0;
    tip->setVisible(few);
    label->setTextColor(few ? kCostRed : kCostGreen);
}

// ---- 344 ----

core::RefPtr<GameBoxRuleLayer344> GameBoxRuleLayer344::create() {
    auto layer = core::make<GameBoxRuleLayer344>();
    layer->build();
    return layer;
}

int64_t GameBoxRuleLayer344::flag(std::string_view key) const {
    for (int i = 0; i < kFlagCount; ++i)
        if (key == kFlagKeys[i]) return _flags[i];
    return 0;
}

void GameBoxRuleLayer344::readStored() {
    for (const auto& [key, value] : parseBoxOptions(storage()->getStringForKey(kStoreKey))) {
        if (key == "boxRound") _rounds = value;
        else if (key == "PayRule") _payRule = value;
        else
            for (int i = 0; i < kFlagCount; ++i)
                if (key == kFlagKeys[i]) _flags[i] = value;
    }
}

void GameBoxRuleLayer344::build() {
    readStored();
    _settingBg = loadRuleLayout(kLayout);
    if (!_settingBg) return;
    auto* bg = _settingBg;
    addRoundBoxes(_roundGroup, bg);
    _roundGroup.onChoose([this](int64_t v) {
        _rounds = v;
        showBoxCost(_settingBg, "tip", true);
    });
    _roundGroup.choose(_rounds);

    _dianPaoGroup.add(box(bg, "opt_checkBox_dianpao"), 1);
    _dianPaoGroup.add(box(bg, "opt_checkBox_zimo"), 0);
    _dianPaoGroup.onChoose([this](int64_t v) {
        _flags[DianPao] = v;
        followDianPao();
    });
    _shouSanJia = box(bg, "opt_checkBox_dianpaoshousanjia");
    _shouSanJia->addEventListener([this](core::Ref*, CheckBox::EventType type) {
        _flags[DiaoPaoShouSanjia] = type == CheckBox::EventType::SELECTED ? 1 : 0;
    });
    _dianPaoGroup.choose(_flags[DianPao] == 1 ? 1 : 0);

    const std::pair<const char*, Flag> independent[] = {
        {"opt_checkBox_qidui", QiDui}, {"opt_checkBox_sanzui", SanZuiHu}, {"opt_checkBox_qiduijiafan", QiDuiJiaFan}};
    for (const auto& [name, f] : independent) {
        auto* b = box(bg, name);
        b->setSelected(_flags[f] == 1);
        b->addEventListener([this, f = f](core::Ref*, CheckBox::EventType type) {
            _flags[f] = type == CheckBox::EventType::SELECTED ? 1 : 0;
        });
    }

    addPayBoxes(_payGroup, bg);
    _payGroup.onChoose([this](int64_t v) {
        _payRule = v;
        showBoxCost(_settingBg, "tip", true);
    });
    _payGroup.choose(_payRule == 0 ? 0 : 1);
    showBoxCost(bg, "tip", true);
}

void GameBoxRuleLayer344::followDianPao() {
    if (!_shouSanJia) return;
    if (_flags[DianPao] == 1) {
        _shouSanJia->setEnabled(true);
        _shouSanJia->setSelected(_flags[DiaoPaoShouSanjia] == 1);
        return;
    }
    // Self-drawn wins only: the shooter-pays-for-three rule cannot apply.
    _shouSanJia->setSelected(false);
    _shouSanJia->setEnabled(false);
    _flags[DiaoPaoShouSanjia] = 0;
}

CreateBoxInfo GameBoxRuleLayer344::getCreateBoxInfo() {
    std::vector<std::pair<std::string, int64_t>> pairs;
    for (int i = 0; i < kFlagCount; ++i) pairs.emplace_back(kFlagKeys[i], _flags[i]);
    pairs.emplace_back("PayRule", _payRule);
    CreateBoxInfo info;
    info.boxRound = _rounds;
    info.baseScore = 1;
    info.duration = 0;
    info.payRule = _payRule;
    info.options = joinBoxOptions(pairs);
    storage()->setStringForKey(kStoreKey, info.options + ",boxRound=" + std::to_string(_rounds));
    storage()->flush();
    return info;
}

// ---- 296 ----

core::RefPtr<GameBoxRuleLayer296> GameBoxRuleLayer296::create() {
    auto layer = core::make<GameBoxRuleLayer296>();
    layer->build();
    return layer;
}

void GameBoxRuleLayer296::build() {
    for (const auto& [key, value] : parseBoxOptions(storage()->getStringForKey(kStoreKey, kDefaultOptions))) {
        if (key == "Round") _rounds = value;
        else if (key == "PayRule") _payRule = value;
    }
    _settingBg = loadRuleLayout(kLayout);
    if (!_settingBg) return;
    addRoundBoxes(_roundGroup, _settingBg);
    _roundGroup.onChoose([this](int64_t v) {
        _rounds = v;
        showBoxCost(_settingBg, "tip_few", false);
    });
    addPayBoxes(_payGroup, _settingBg);
    _payGroup.onChoose([this](int64_t v) {
        _payRule = v;
        showBoxCost(_settingBg, "tip_few", false);
    });
    _roundGroup.choose(_rounds);
    _payGroup.choose(_payRule);
}

CreateBoxInfo GameBoxRuleLayer296::getCreateBoxInfo() {
    CreateBoxInfo info;
    info.boxRound = _rounds;
    info.baseScore = 1;
    info.payRule = _payRule;
    info.options = joinBoxOptions({{"Round", _rounds}, {"PayRule", _payRule}});
    storage()->setStringForKey(kStoreKey, info.options);
    return info;
}

// ---- 225 ----

core::RefPtr<GameBoxRuleLayer225> GameBoxRuleLayer225::create() {
    auto layer = core::make<GameBoxRuleLayer225>();
    layer->build();
    return layer;
}

void GameBoxRuleLayer225::build() {
    auto* bg = loadRuleLayout(kLayout);
    if (!bg) return;
    const int64_t bases[] = {1, 2, 5};
    const int64_t springs[] = {100, 200, 2};
    for (int i = 0; i < 3; ++i) {
        _baseGroup.add(box(bg, "base_checkBox_" + std::to_string(i)), bases[i]);
        _springGroup.add(box(bg, "spring_checkBox_" + std::to_string(i)), springs[i]);
    }
    _baseGroup.onChoose([this](int64_t v) { _baseScore = v; });
    _springGroup.onChoose([this](int64_t v) { _spring = v; });
    _baseGroup.choose(_baseScore);
    _springGroup.choose(_spring);
    showBoxCost(bg, "tip", true);
}

CreateBoxInfo GameBoxRuleLayer225::getCreateBoxInfo() {
    CreateBoxInfo info;
    info.boxRound = 1;
    info.baseScore = _baseScore;
    info.payRule = 0;
    info.options = joinBoxOptions({{"JiShu", _baseScore}, {"QuanGuan", _spring}, {"Cost", 0}, {"BoxRound", 1}});
    return info;
}

}  // namespace hall

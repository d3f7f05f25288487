/*
 * Shows a row of rewards with an animated title, then hides itself after a fixed stay. The static
 * entry makes a layer, attaches it to the running scene and passes the list to show, which creates
 * one NodeReward per entry and starts their intros one after another. Goods in JSON form go
 * through entriesOf first.
 */
#include "marlinor/Common/LayerShowReward.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/SpineMgr.h"

namespace marlinor {

LayerShowReward::LayerShowReward() : LayerBase({kLayout, {0, 0, 0, 0}, true, true}) {}

LayerShowReward* LayerShowReward::showRewards(const std::optional<std::vector<RewardEntry>>& list) {
    // An absent list opens nothing, but an empty one still opens the pop-up and plays the sound.
    if (!list) return nullptr;
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto layer = LayerBase::create<LayerShowReward>();
    scene->addChild(layer.get(), 100);
    layer->show(*list);
    return layer.get();
}

std::vector<RewardEntry> LayerShowReward::entriesOf(const core::Json& goods) {
    std::vector<RewardEntry> list;
    if (!goods.is_array()) return list;
    for (const auto& g : goods) {
        if (!g.is_object()) continue;
        const core::Json& amount = core::member(g, "amount");
        // A text amount stays text and anything else is read as a whole number: "x5" is kept,
        // while 5 becomes an integer.
        list.push_back({core::jsonText(core::member(g, "image")), core::jsonText(core::member(g, "name")),
                        amount.is_string() ? core::Value(amount.get<std::string>()) : core::Value(core::jsonInt(amount))});
    }
    return list;
}

void LayerShowReward::initUI(const core::Args&) {
    _nodeTitle = SpineMgr::getNodeSkeleton("showReward", 1);
    if (!_nodeTitle) return;
    _nodeTitle->setPosition(engine::Director::getInstance()->getWinSize().width / 2, 390);
    getRootNode()->addChild(_nodeTitle.get());
}

void LayerShowReward::show(const std::vector<RewardEntry>& list) {
    _touchListener->setEnabled(true);
    _touchListener->setSwallowTouches(true);
    setVisible(true);
    getRootNode()->setScale(1);
    setOpacity(kVeil);
    const auto screen = engine::Director::getInstance()->getWinSize();
    const double n = static_cast<double>(list.size());
    // Centres the row: on a screen 1280 wide, three items start at 640 - 2 * 130 = 380 and stand
    // at 380, 640 and 900.
    const double firstX = screen.width / 2 - (n - 1) * (kItemSpacing / 2);
    for (size_t i = 0; i < list.size(); ++i) {
        auto item = NodeReward::create(list[i]);
        item->setPosition(firstX + kItemSpacing * static_cast<double>(i), screen.height / 2);
        getRootNode()->addChild(item.get());
        // The item holds the action and the action holds this closure, so a strong reference here
        // would keep the item alive in a cycle.
        core::WeakRef<NodeReward> weak(item.get());
        item->runAction(engine::Sequence::create(engine::DelayTime::create(kItemDelay * static_cast<double>(i)),
                                                 engine::CallFunc::create([weak] {
                                                     if (auto node = weak.lock()) node->show();
                                                 })));
    }
    GameSoundMgr::playEffect(kSound);
    // The stay counts from now, not from the last intro; item i starts its own i * 0.1 seconds in.
    runAction(engine::Sequence::create(engine::DelayTime::create(kStay), engine::CallFunc::create([this] { hide(); })));
}


}  // namespace marlinor

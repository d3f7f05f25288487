#include "marlinor/Game/views/GameSceneWidgets.h"

#include "runtime/game/GameUser.h"

namespace marlinor {

GameSceneWidgets::Registry& GameSceneWidgets::factories() {
    static Registry registry;
    return registry;
}

void GameSceneWidgets::StandInPlayerCard::resetWithUser(runtime::GameUser* user) {
    if (!user) return;
    nickName = user->GetNickName();
    wealth = user->GetWealth();
}

core::RefPtr<engine::Node> GameSceneWidgets::makePlain(const std::string& className, int view) {
    if (auto made = factories().create(className, view)) return made;
    auto node = engine::Node::create();
    node->setName(className);
    return node;
}

}  // namespace marlinor

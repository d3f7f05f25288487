/*
 * Keeps the registry of widget factories and fills the layout's named places, with a plain named
 * node for a class the registry cannot make.
 */
#include "marlinor/Game/views/GameSceneWidgets.h"

#include "marlinor/Common/Utility.h"
#include "runtime/game/GameUser.h"

namespace marlinor {

GameSceneWidgets::Registry& GameSceneWidgets::factories() {
    // Created on first use, so other files can register their factories during static
    // initialisation, in whatever order they come.
    static Registry registry;
    return registry;
}

void GameSceneWidgets::StandInPlayerCard::resetWithUser(runtime::GameUser* user) {
    // Without a user the card keeps the name and wealth it had.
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

engine::Node* GameSceneWidgets::Slots::seek(engine::Node* parent, const std::string& name) const {
    return Utility::seekChildByName(parent, name);
}

core::RefPtr<engine::Node> GameSceneWidgets::Slots::replace(engine::Node* parent, const std::string& name, int z,
                                                            const core::RefPtr<engine::Node>& widget) const {
    Utility::seekChildByName(parent, name);  // a missing placeholder is reported; the widget then joins parent
    return Utility::replaceNodeByName(parent, name, z, [&] { return widget; });
}

}  // namespace marlinor

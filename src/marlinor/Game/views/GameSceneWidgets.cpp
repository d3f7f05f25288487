#include "marlinor/Game/views/GameSceneWidgets.h"

#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/Utility.h"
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

namespace {
engine::Node* reportMissing(engine::Node* root, const std::string& name) {
    return engine::layout::LayoutLoader::reportMissing(root, name, typeid(engine::Node), false,
                                                       [] { return engine::Node::create(); });
}
}  // namespace

engine::Node* GameSceneWidgets::Slots::seek(engine::Node* parent, const std::string& name) const {
    if (auto* found = Utility::seekChildByName(parent, name)) return found;
    return reportMissing(root, name);
}

core::RefPtr<engine::Node> GameSceneWidgets::Slots::replace(engine::Node* parent, const std::string& name, int z,
                                                            const core::RefPtr<engine::Node>& widget) const {
    if (!Utility::seekChildByName(parent, name)) reportMissing(root, name);
    return Utility::replaceNodeByName(parent, name, z, [&] { return widget; });
}

}  // namespace marlinor

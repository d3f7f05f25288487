/*
 * Loads a cell's layout and hands out its widgets by name, leaving their content to the caller.
 */
#include "marlinor/Hall/Friends/NodeRecFriendItem.h"

#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeRecFriendItem> NodeRecFriendItem::create() {
    auto node = core::make<NodeRecFriendItem>();
    node->setName("NodeRecFriendItem");
    node->_root = engine::layout::LayoutLoader::createNode(kCsbFile);
    engine::Node* panel = Utility::seekChildByName(node->_root.get(), "panelItem");
    // The cell takes its panel's size, because a bare node wouldn't report the layout's dimensions
    // to a container.
    node->setContentSize(panel->getContentSize());
    node->addChild(node->_root.get());
    return node;
}

engine::Node* NodeRecFriendItem::widget(std::string_view name) const { return Utility::seekChildByName(_root.get(), name); }

}  // namespace marlinor

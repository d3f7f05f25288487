#pragma once
// A cell of one recommended friend (head, tag, gender, nickname, signature,
// a tip and an add button), sized to its panel. It has no behaviour of its
// own; a screen fills its widgets (widget()).
#include <string_view>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeRecFriendItem : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/nodeRecFriendItem.csb";
    static core::RefPtr<NodeRecFriendItem> create();
    engine::Node* widget(std::string_view name) const;

private:
    core::RefPtr<engine::Node> _root;
};

}  // namespace marlinor

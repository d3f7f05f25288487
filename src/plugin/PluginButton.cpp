#include "plugin/PluginButton.h"

#include "engine/layout/LayoutLoader.h"

namespace hall {

void PluginButton::build(const char* className, const char* layout, const char* picture, std::function<void()> onTap) {
    setName(className);
    auto root = engine::layout::LayoutLoader::createNode(layout);
    _root = root.get();
    addChild(root);
    setContentSize(root->getContentSize());
    auto* btn = engine::layout::seekWidget<engine::ui::Button>(_root, "btn");
    if (picture && *picture) btn->loadTextureNormal(picture);
    btn->addClickEventListener([onTap = std::move(onTap)](core::Ref*) { onTap(); });
}

}  // namespace hall

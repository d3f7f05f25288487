/*
 * Builds the cover from its layout at the size of the window and sets its fixed look once, in the
 * constructor; nothing here moves the bar afterwards.
 */
#include "marlinor/Game/views/scene/LayerSceneLoading.h"

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace marlinor {

using engine::layout::LayoutLoader;
using engine::layout::seekWidget;

core::RefPtr<LayerSceneLoading> LayerSceneLoading::create() { return core::make<LayerSceneLoading>(); }

LayerSceneLoading::LayerSceneLoading() {
    setName("LayerSceneLoading");
    _rootNode = LayoutLoader::addLayout(this, kLayout, engine::Director::getInstance()->getWinSize());
    // The found widgets are plain pointers into the layout's tree, which _rootNode keeps alive as
    // long as this layer.
    _panelKun = seekWidget<engine::ui::Layout>(_rootNode.get(), "panelKun");
    _panelYao = seekWidget<engine::ui::Layout>(_rootNode.get(), "panelYao");
    _imgKun = seekWidget<engine::ui::ImageView>(_rootNode.get(), "imgKun");
    _imgKun->setVisible(true);
    seekWidget<engine::ui::LoadingBar>(_rootNode.get(), "loading_slider")->setPercent(100);
}

}  // namespace marlinor

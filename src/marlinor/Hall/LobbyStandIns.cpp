#include "marlinor/Hall/LobbyStandIns.h"

#include "engine/ui/ImageView.h"

namespace marlinor {

using namespace engine;

core::RefPtr<NodeAds> NodeAds::create() {
    auto ads = core::make<NodeAds>();
    auto picture = ui::ImageView::create(kPicture);
    picture->ignoreContentAdaptWithSize(false);
    picture->setContentSize(Size(380, 440));
    ads->addChild(picture.get());
    return ads;
}

core::RefPtr<LayerTrumpet> LayerTrumpet::create() { return core::make<LayerTrumpet>(); }

}  // namespace marlinor

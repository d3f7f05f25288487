#include "marlinor/Hall/LobbyStandIns.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Utility.h"
#include "runtime/Myself.h"

namespace marlinor {

using namespace engine;

namespace {

core::RefPtr<ui::Text> label(const std::string& text, double size) {
    auto t = ui::Text::create(text, "", size);
    t->setName("text");
    return t;
}

}  // namespace

core::RefPtr<PanelHead> PanelHead::create() {
    auto head = core::make<PanelHead>();
    auto name = label("", 24);
    name->setAnchorPoint(Vec2(0, 0.5));
    head->addChild(name.get());
    head->_name = name.get();
    return head;
}

void PanelHead::updateUserInfo() {
    _name->setString(runtime::theMyself->GetNickname());
}

core::RefPtr<NodeAmount> NodeAmount::create(Node* background) {
    auto amount = core::make<NodeAmount>();
    auto text = label("0", 24);
    amount->addChild(text.get());
    amount->_text = text.get();
    if (background) {
        const Size size = background->getContentSize();
        amount->setPosition(size.width / 2, size.height / 2);
        background->addChild(amount.get());
    }
    return amount;
}

void NodeAmount::setAmount(int64_t amount) {
    _amount = amount;
    const FixUnitAmount shown = Utility::convertNumForFixUnit(static_cast<double>(amount));
    const char* unit = shown.unit == 0 ? "万" : shown.unit == 1 ? "亿" : "";
    _text->setString(shown.value.toText() + unit);
}

core::RefPtr<NodeAds> NodeAds::create() {
    auto ads = core::make<NodeAds>();
    auto picture = ui::ImageView::create(kPicture);
    picture->ignoreContentAdaptWithSize(false);
    picture->setContentSize(Size(380, 440));
    ads->addChild(picture.get());
    return ads;
}

core::RefPtr<LayerTrumpet> LayerTrumpet::create() { return core::make<LayerTrumpet>(); }

core::RefPtr<ui::Widget> BtnStandIn::create(const std::string& btnType) {
    auto button = ui::Button::create("marlinor/hall/images/btns/" + btnType + ".png");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(kSize, kSize));
    button->setAnchorPoint(Vec2(0.5, 0.5));
    button->setName(btnType);
    return button;
}

}  // namespace marlinor

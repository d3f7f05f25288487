#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ImageSizes.h"
#include "engine/scene/SpriteFrames.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/engine/Stage.h"

using namespace engine;
using engine::ui::LayoutComponent;

namespace {

template <class T>
core::RefPtr<T> named(const std::string& name, Size size) {
    auto w = T::create();
    w->setName(name);
    w->setContentSize(size);
    return w;
}

}  // namespace

TEST(Widget, TapClicksAnEnabledButtonOnlyWhenTheTouchEndsOnIt) {
    test::Stage stage;
    auto button = named<ui::Button>("ok", {100, 40});
    button->setPosition(200, 200);
    stage.scene()->addChild(button);
    std::vector<std::string> heard;
    button->addTouchEventListener([&](core::Ref*, ui::Widget::TouchEventType t) { heard.push_back(std::to_string(static_cast<int>(t))); });
    button->addClickEventListener([&](core::Ref*) { heard.push_back("click"); });

    stage.tap("ok");
    EXPECT_EQ(heard, (std::vector<std::string>{"0", "2", "click"}));
    heard.clear();
    stage.drag({200, 200}, {400, 400});  // released outside: cancelled, no click
    EXPECT_EQ(heard.back(), "3");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "click"), 0);
    heard.clear();
    button->setEnabled(false);
    stage.tap({200, 200});
    EXPECT_TRUE(heard.empty());
    button->setEnabled(true);
    button->setVisible(false);
    stage.tap({200, 200});
    EXPECT_TRUE(heard.empty());
}

// A panel scaled to 0 (a shut card) draws nothing and takes no touch, not even
// at its own origin, so what lies below it still hears the finger.
TEST(Widget, AWidgetScaledToNothingTakesNoTouch) {
    test::Stage stage;
    auto below = named<ui::Button>("below", {400, 400});
    below->setPosition(300, 300);
    stage.scene()->addChild(below);
    auto card = ui::Layout::create();
    card->setContentSize({600, 600});
    card->setTouchEnabled(true);
    card->setPosition(300, 300);
    int cardTouches = 0, belowClicks = 0;
    card->addTouchEventListener([&](core::Ref*, ui::Widget::TouchEventType) { ++cardTouches; });
    below->addClickEventListener([&](core::Ref*) { ++belowClicks; });
    stage.scene()->addChild(card, 1);
    for (const Vec2 scale : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 0}}) {
        card->setScaleX(scale.x);
        card->setScaleY(scale.y);
        for (const Vec2 at : {Vec2{300, 300}, card->convertToWorldSpace({0, 0}), Vec2{250, 250}}) stage.tap(at);
    }
    EXPECT_EQ(cardTouches, 0);
    EXPECT_EQ(belowClicks, 9);
    card->setScale(1);
    stage.tap({300, 300});
    EXPECT_GT(cardTouches, 0) << "the same card at full size takes the touch";
    EXPECT_EQ(belowClicks, 9);
}

TEST(Widget, CheckBoxTogglesAndSliderFollowsTheDrag) {
    test::Stage stage;
    auto box = named<ui::CheckBox>("box", {40, 40});
    box->setPosition(100, 100);
    auto slider = named<ui::Slider>("slider", {200, 20});
    slider->setPosition(500, 100);  // spans x 400..600
    stage.scene()->addChild(box);
    stage.scene()->addChild(slider);
    std::vector<ui::CheckBox::EventType> ticks;
    box->addEventListener([&](core::Ref*, ui::CheckBox::EventType t) { ticks.push_back(t); });
    int changes = 0;
    slider->addEventListener([&](core::Ref*, ui::Slider::EventType t) {
        if (t == ui::Slider::EventType::ON_PERCENTAGE_CHANGED) ++changes;
    });

    stage.tap("box");
    stage.tap("box");
    EXPECT_EQ(ticks, (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED, ui::CheckBox::EventType::UNSELECTED}));
    box->setSelected(true);  // set by code: not heard
    EXPECT_EQ(ticks.size(), 2u);

    stage.drag({450, 100}, {550, 100}, 2);
    EXPECT_EQ(slider->getPercent(), 75);
    EXPECT_GE(changes, 2);
    slider->setMaxPercent(50);
    EXPECT_EQ(slider->getPercent(), 50);
}

TEST(Widget, CloneCopiesTheTreeItsLookAndItsListenersButNotItsIdentity) {
    test::Stage stage;
    auto panel = named<ui::Layout>("row", {300, 60});
    panel->setBackGroundColorOpacity(0);
    auto title = ui::Text::create("Gold", "", 24);
    title->setName("title");
    title->setTextColor({255, 64, 64, 255});
    auto icon = named<ui::ImageView>("icon", {60, 60});
    icon->loadTexture("items/img/001.png");
    auto buy = named<ui::Button>("buy", {80, 40});
    buy->setPosition(250, 30);
    buy->setTouchEnabled(true);
    int clicks = 0;
    buy->addClickEventListener([&](core::Ref*) { ++clicks; });
    panel->addChild(title);
    panel->addChild(icon, 2);
    panel->addChild(buy);
    LayoutComponent::bindLayoutComponent(buy.get())->setRightMargin(10);

    auto copy = panel->clone();
    auto* t = ui::Helper::seekWidgetByName(copy.get(), "title");
    auto* i = dynamic_cast<ui::ImageView*>(ui::Helper::seekWidgetByName(copy.get(), "icon"));
    auto* b = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(copy.get(), "buy"));
    ASSERT_TRUE(dynamic_cast<ui::Text*>(t) && i && b);
    EXPECT_EQ(static_cast<ui::Text*>(t)->getTextColor(), (Color4B{255, 64, 64, 255}));
    EXPECT_EQ(i->getRenderFile(), "items/img/001.png");
    EXPECT_EQ(i->getLocalZOrder(), 2);
    EXPECT_EQ(copy->getChildrenCount(), 3u);
    auto* lc = dynamic_cast<LayoutComponent*>(b->getComponent(LayoutComponent::kName));
    ASSERT_TRUE(lc);
    EXPECT_DOUBLE_EQ(lc->getRightMargin(), 10);

    static_cast<ui::Text*>(t)->setString("Silver");
    EXPECT_EQ(title->getString(), "Gold");
    copy->setPosition(500, 500);
    stage.scene()->addChild(copy);
    stage.tap(test::Stage::centreOf(*b));
    EXPECT_EQ(clicks, 1);  // the copied listener, on the copy's own touch listener
}

TEST(Widget, ResizingAPanelLaysItsChildrenOutAgain) {
    test::Stage stage;
    auto root = named<ui::Layout>("root", {1364, 768});
    auto close = named<ui::Button>("close", {60, 60});
    auto* c = LayoutComponent::bindLayoutComponent(close.get());
    c->setHorizontalEdge(LayoutComponent::HorizontalEdge::Right);
    c->setVerticalEdge(LayoutComponent::VerticalEdge::Top);
    c->setRightMargin(20);
    c->setTopMargin(10);
    auto bar = named<ui::Layout>("bar", {100, 80});
    auto* b = LayoutComponent::bindLayoutComponent(bar.get());
    b->setStretchWidthEnabled(true);
    b->setLeftMargin(50);
    b->setRightMargin(50);
    b->setHorizontalEdge(LayoutComponent::HorizontalEdge::Left);
    auto mark = named<ui::ImageView>("mark", {10, 10});
    auto* m = LayoutComponent::bindLayoutComponent(mark.get());
    m->setPositionPercentX(0.5);
    m->setPositionPercentXEnabled(true);
    bar->addChild(mark);
    root->addChild(close);
    root->addChild(bar);

    root->setContentSize({1600, 768});  // a wider screen
    EXPECT_DOUBLE_EQ(close->getPositionX(), 1600 - 20 - 30);
    EXPECT_DOUBLE_EQ(close->getPositionY(), 768 - 10 - 30);
    EXPECT_DOUBLE_EQ(bar->getContentSize().width, 1500);
    EXPECT_DOUBLE_EQ(bar->getPositionX(), 50);
    // The stretched bar lays its own children out again too.
    EXPECT_DOUBLE_EQ(mark->getPositionX(), 750);

    // A plain node root: the helper walks the tree.
    auto plain = Node::create();
    plain->setContentSize({1364, 768});
    auto child = named<ui::Button>("c", {60, 60});
    plain->addChild(child);
    auto* pc = LayoutComponent::bindLayoutComponent(child.get());
    pc->setHorizontalEdge(LayoutComponent::HorizontalEdge::Right);
    plain->setContentSize({2000, 768});
    ui::Helper::doLayout(plain.get());
    EXPECT_DOUBLE_EQ(child->getPositionX(), 2000 - 30);
    // Under a parent with no size there is nothing to place against.
    plain->setContentSize({0, 0});
    ui::Helper::doLayout(plain.get());
    EXPECT_DOUBLE_EQ(child->getPositionX(), 2000 - 30);
}

TEST(Widget, TextTakesItsLaidOutSizeUnlessGivenAnArea) {
    auto t = ui::Text::create("ab", "", 20);
    const double two = t->getContentSize().width;
    t->setString("abcd");
    EXPECT_DOUBLE_EQ(t->getContentSize().width, 2 * two);
    t->setTextAreaSize({300, 50});
    t->setString("a");
    EXPECT_EQ(t->getContentSize(), (Size{300, 50}));
}

TEST(Widget, PicturesTakeTheSizeOfTheirFileOrSpriteFrameWhenAdaptingToContent) {
    ImageSizes::setLookup([](const std::string& path) -> std::optional<Size> {
        if (path == "images/icon.png") return Size{64, 32};
        return std::nullopt;
    });
    SpriteFrames::setLookup([](const std::string& name) -> std::optional<SpriteFrameInfo> {
        if (name != "coin_01.png") return std::nullopt;
        SpriteFrameInfo f;
        f.textureFile = "images/coins.png";
        f.rect = {0, 0, 40, 38};
        f.originalSize = {44, 44};
        return f;
    });
    struct Case { const char* file; ui::TextureResType type; Size expected; };
    const Case cases[] = {
        {"images/icon.png", ui::TextureResType::LOCAL, {64, 32}},
        {"coin_01.png", ui::TextureResType::PLIST, {44, 44}},  // the untrimmed size
        {"images/unknown.png", ui::TextureResType::LOCAL, {10, 10}},  // unknown: keeps the given size
    };
    for (const auto& c : cases) {
        auto image = named<ui::ImageView>("img", {10, 10});
        image->loadTexture(c.file, c.type);
        EXPECT_EQ(image->getContentSize(), c.expected) << c.file;
        auto button = named<ui::Button>("btn", {10, 10});
        button->loadTextureNormal(c.file, c.type);
        EXPECT_EQ(button->getContentSize(), c.expected) << c.file;
        image->ignoreContentAdaptWithSize(false);  // a fixed size wins again
        EXPECT_EQ(image->getContentSize(), (Size{10, 10})) << c.file;
    }
    ImageSizes::setLookup(nullptr);
    SpriteFrames::setLookup(nullptr);
}

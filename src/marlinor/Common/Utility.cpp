/*
 * Gathers the stateless helpers the fishing screens share: finding, replacing and animating nodes,
 * formatting amounts and names, reading the player's items and status, and handling purchase
 * results and the real-name check. Node helpers mostly look a child up by name, then act on it,
 * and several swap a placeholder from a layout for a node built in code. Data that belongs to
 * other modules arrives through lookups kept in function-local statics, which start-up code has to
 * set before the helpers can use them. Other state lives in the hall's data store, where the
 * real-name check keeps its progress between calls.
 */
#include "marlinor/Common/Utility.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <map>

#include "core/CallTrace.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/platform/Application.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "hall/common/RewardLook.h"
#include "hall/common/ScreenServices.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/LayerBase.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/NeritServiceString.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/AgentManager.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/ChannelPlugins.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/GameSoundMgr.h"

namespace marlinor {

using engine::Node;

// Walks the tree depth first, a parent before its own children. The start node itself is not
// tested, the list is added to and not cleared, and an empty key matches every descendant. The
// pointers collected own nothing, so they hold good only while the tree does.
void Utility::seekChildrenByKey(Node* node, std::string_view key, std::vector<Node*>& list) {
    if (!node) return;
    for (const auto& child : node->getChildren()) {
        if (child->getName().find(key) != std::string::npos) list.push_back(child.get());
        seekChildrenByKey(child.get(), key, list);
    }
}

core::RefPtr<Node> Utility::replaceNodeByName(Node* parent, std::string_view name, int z,
                                              const std::function<core::RefPtr<Node>()>& create) {
    // The factory runs before the tree is looked at, so a new node is made and returned even when
    // there is no parent to put it in.
    core::RefPtr<Node> made = create ? create() : nullptr;
    if (!made || !parent) return made;
    Node* placeholder = seekOptionalChildByName(parent, name);
    if (placeholder && placeholder->getParent()) {
        // The placeholder may sit deeper than a direct child, so its real parent is noted here;
        // after removeFromParent it can no longer be asked for it. Position, skew and visibility
        // are copied first for the same reason.
        Node* owner = placeholder->getParent();
        made->setPosition(placeholder->getPosition());
        made->setRotationSkewX(placeholder->getRotationSkewX());
        made->setRotationSkewY(placeholder->getRotationSkewY());
        made->setVisible(placeholder->isVisible());
        placeholder->removeFromParent();
        owner->addChild(made.get(), z);
    } else {
        // Without a placeholder the new node hangs directly under the given parent and keeps the
        // position its factory gave it.
        parent->addChild(made.get(), z);
    }
    return made;
}

engine::ui::Widget* Utility::addClickEventForChild(Node* node, std::string_view name, std::function<void()> fn) {
    auto* widget = seekOptionalChildByName<engine::ui::Widget>(node, name);
    if (!widget) return nullptr;
    // The listener owns the callback, so it lives as long as the widget keeps the listener. The
    // click sound comes first and is played even when the callback is empty.
    widget->addClickEventListener([fn = std::move(fn)](core::Ref*) {
        GameSoundMgr::playEffect(kClickSound);
        if (fn) fn();
    });
    return widget;
}

// Resizes the parent to the node's size plus a margin and keeps the node at the same relative
// place. With a 200x100 parent, a 300x80 node at (100, 50) and margins of 20, the parent becomes
// 320x100 and the node moves to (160, 50).
void Utility::adpatParentSize(Node* node, double dx, double dy) {
    Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    const auto old = parent->getContentSize();
    // The fractions must be taken from the old size, before setContentSize replaces it; a zero
    // side gives fraction 0 instead of a division by zero.
    const double fx = old.width != 0 ? node->getPositionX() / old.width : 0;
    const double fy = old.height != 0 ? node->getPositionY() / old.height : 0;
    const auto size = node->getContentSize();
    parent->setContentSize({size.width + dx, size.height + dy});
    node->setPosition(fx * (size.width + dx), fy * (size.height + dy));
}

core::RefPtr<engine::EventListenerTouchOneByOne> Utility::registerTouchEventListener(Node* node,
                                                                                      TouchHandlers handlers) {
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Handlers left empty are not assigned, so the listener keeps what it was created with for
    // those phases.
    if (handlers.onTouchBegin) listener->onTouchBegan = std::move(handlers.onTouchBegin);
    if (handlers.onTouchMoved) listener->onTouchMoved = std::move(handlers.onTouchMoved);
    if (handlers.onTouchEnded) listener->onTouchEnded = std::move(handlers.onTouchEnded);
    if (handlers.onTouchCancelled) listener->onTouchCancelled = std::move(handlers.onTouchCancelled);
    // Scene graph priority ties the listener to the node, so the node must not be null and its
    // place in the drawing order decides when it is asked.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// Listens for key release alone; key presses are left without a handler. The listener is tied to
// the node as for touches.
core::RefPtr<engine::EventListenerKeyboard> Utility::registerKeyboardEventListener(
    Node* node, std::function<void(engine::KeyCode, engine::Event*)> onKeyReleased) {
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onKeyReleased);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

engine::Vec2 Utility::convertToTargetNodeSpace(Node* node, Node* target) {
    Node* parent = node->getParent();
    // A node's position is expressed in its parent's space, so the parent does the conversion to
    // world space. A node without a parent has its position taken as a world position. Both
    // arguments must be non-null.
    engine::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return target->convertToNodeSpace(world);
}

engine::layout::ActionTimeline* Utility::seekAniByName(Node* node, std::string_view name) {
    Node* target = seekChildByName(node, name);
    // A layout's timeline is found as the action whose tag equals the tag of the node it runs on.
    // A node without a tag cannot be matched that way, and an action of another class yields null
    // through the cast.
    if (!target || target->getTag() == Node::INVALID_TAG) return nullptr;
    return dynamic_cast<engine::layout::ActionTimeline*>(target->getActionByTag(target->getTag()));
}

std::pair<core::RefPtr<Node>, core::RefPtr<engine::layout::ActionTimeline>> Utility::createNodeAndAni(
    std::string_view layoutPath) {
    auto node = engine::layout::LayoutLoader::createNode(layoutPath);
    auto timeline = engine::layout::LayoutLoader::createTimeline(layoutPath);
    // The timeline advances only while it runs as an action of the node, so it is attached here;
    // callers still have to start playback, as showAni does.
    node->runAction(timeline);
    return {node, timeline};
}

void Utility::setChildText(Node* root, std::string_view name, const std::string& text) {
    // The result of setLabelText is dropped, so a child that is not a known label is passed over
    // without a sign.
    setLabelText(seekChildByName(root, name), text);
}

void Utility::setChildImage(Node* root, std::string_view name, const std::string& file, bool naturalSize) {
    auto* image = seekChildByName<engine::ui::ImageView>(root, name);
    if (!image) return;
    image->loadTexture(file);
    // With naturalSize the view takes the size of the texture just loaded; otherwise the view's
    // size mode is left as it was.
    if (naturalSize) image->ignoreContentAdaptWithSize(true);
}

bool Utility::setLabelText(Node* label, const std::string& text) {
    // The three label classes are tried in turn, each with its own setString. A null label fails
    // every cast, so it returns false as an unsupported class does.
    if (auto* t = dynamic_cast<engine::ui::Text*>(label)) {
        t->setString(text);
        return true;
    }
    if (auto* t = dynamic_cast<engine::ui::TextAtlas*>(label)) {
        t->setString(text);
        return true;
    }
    if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(label)) {
        t->setString(text);
        return true;
    }
    return false;
}

void Utility::playAllAniInNode(Node* node) {
    std::vector<Node*> found;
    // Any descendant whose name contains "ani" qualifies, so a name such as "panel_ani_2" is
    // included; the given node itself is not.
    seekChildrenByKey(node, "ani", found);
    for (Node* n : found) {
        if (n->getTag() == Node::INVALID_TAG) continue;
        // Uses the same tag rule as seekAniByName, then loops the clip named "ani".
        if (auto* t = dynamic_cast<engine::layout::ActionTimeline*>(n->getActionByTag(n->getTag()))) t->play("ani", true);
    }
}

void Utility::playCloseupAni(Node* node, const engine::Vec2& anchor, double time, double scale) {
    node->setAnchorPoint(anchor);
    // With time 3 and scale 2 the node grows to 2 over 2 seconds, holds for 1.5 and shrinks over
    // 3, 6.5 seconds in all. It ends at scale 1 whatever scale it had before.
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(time / 1.5, scale), engine::DelayTime::create(1.5),
                                             engine::ScaleTo::create(time, 1)));
}

// Plays a layout's animation once and takes the node away at its end. Without a parent nothing is
// scheduled: the node is returned playing, and the caller has to attach and remove it.
core::RefPtr<Node> Utility::showAni(Node* parent, std::string_view layoutPath, const engine::Vec2& position, int z,
                                    bool fullScreen) {
    auto [node, timeline] = createNodeAndAni(layoutPath);
    if (fullScreen) {
        auto* director = engine::Director::getInstance();
        const auto screen = director->getWinSize();
        const auto design = director->getDesignResolutionSize();
        // Scales each axis by the ratio of window to design size plus 3 percent, so the effect
        // reaches slightly past the edges. An unset design size would divide by zero, hence the
        // test.
        if (design.width > 0 && design.height > 0)
            node->setScale(screen.width / design.width * 1.03, screen.height / design.height * 1.03);
    }
    timeline->gotoFrameAndPlay(0, false);
    node->setPosition(position);
    if (!parent) return node;
    parent->addChild(node.get(), z);
    // The delayed removal runs on the parent, and the node may be gone before it fires; the weak
    // reference makes that case a no-op and does not prolong the node's life.
    core::WeakRef<Node> weak(node.get());
    // The duration is counted in frames and divided by 60 to get seconds: 90 frames wait 1.5
    // seconds.
    parent->runAction(engine::Sequence::create(engine::DelayTime::create(timeline->getDuration() / 60.0),
                                               engine::CallFunc::create([weak] {
                                                   if (auto n = weak.lock()) n->removeFromParent();
                                               })));
    return node;
}

// Replaces an image by a radial timer with the same picture, size, anchor, position and scale,
// starting at 0 percent. Sources that are neither an image view nor a sprite give a timer without
// a texture.
core::RefPtr<engine::ProgressTimer> Utility::replaceByRadialSweep(Node* shadow, const std::string& name) {
    if (!shadow) return nullptr;
    auto sprite = engine::Sprite::create();
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(shadow))
        sprite->setTexture(image->getRenderFile());
    else if (auto* s = dynamic_cast<engine::Sprite*>(shadow))
        sprite->setTexture(s->getTextureFile());
    sprite->setContentSize(shadow->getContentSize());
    auto progress = engine::ProgressTimer::create(sprite);
    progress->setName(name);
    progress->setType(engine::ProgressTimer::Type::RADIAL);
    progress->setReverseDirection(true);
    progress->setPercentage(0);
    progress->setContentSize(shadow->getContentSize());
    progress->setAnchorPoint(shadow->getAnchorPoint());
    progress->setPosition(shadow->getPosition());
    progress->setScaleX(shadow->getScaleX());
    progress->setScaleY(shadow->getScaleY());
    // Parent and drawing order must be read before removeFromParent, which clears the link and may
    // release the shadow. With no parent the timer is just returned.
    Node* parent = shadow->getParent();
    const int z = shadow->getLocalZOrder();
    shadow->removeFromParent();
    if (parent) parent->addChild(progress, z);
    return progress;
}

core::RefPtr<Node> Utility::showParticle(Node* parent, const std::string& file, const engine::Vec2& position) {
    auto particle = engine::ParticleSystem::create(file);
    if (!particle) return nullptr;
    particle->resetSystem();
    particle->setPosition(position);
    // A finished effect takes itself out of the tree, so callers need not schedule its removal. A
    // caller that passes no parent has to attach the returned node itself.
    particle->setAutoRemoveOnFinish(true);
    if (parent) parent->addChild(particle.get());
    particle->start();
    return particle;
}

engine::layout::EffectNode Utility::getccbiNodeAndAniMgr(std::string_view path) {
    auto effect = engine::layout::LayoutLoader::createEffect(path);
    // Centres the anchor, so that placing or scaling the effect works from its middle. The node
    // may be null when the effect is returned.
    if (effect.node) effect.node->setAnchorPoint({0.5, 0.5});
    return effect;
}

// Shows an image cut to the shape of a stencil in place of the node. The node is hidden, not
// removed, so it can still be found and its position read.
core::RefPtr<Node> Utility::clipAndSetImg(Node* node, const std::string& image, const std::string& stencilPath,
                                          double scale) {
    if (!node || !node->getParent()) return nullptr;
    auto stencil = engine::Sprite::create(stencilPath);
    stencil->setScale(scale);
    // Stencil and picture both take the node's position because the clipping node stays at the
    // parent's origin, where the two coordinate systems agree.
    stencil->setPosition(node->getPosition());
    auto clip = engine::ClippingNode::create(stencil);
    // Stencil pixels at or below half opacity cut the picture away, so the stencil's alpha channel
    // gives the outline.
    clip->setAlphaThreshold(0.5);
    auto picture = engine::Sprite::create(image);
    const auto size = stencil->getContentSize();
    const auto own = picture->getContentSize();
    // Fits the picture to the stencil's scaled size, each axis on its own: a 100x100 stencil at
    // scale 0.5 and a 200x200 picture give 100 / 200 * 0.5 = 0.25, or 50 units on screen. A
    // picture without size would divide by zero.
    if (own.width > 0 && own.height > 0) picture->setScale(size.width / own.width * scale, size.height / own.height * scale);
    else picture->setScale(scale);
    picture->setPosition(node->getPosition());
    clip->addChild(picture.get());
    // Order -1 draws the clipped picture below siblings of order 0 and up, so frames and badges
    // stay on top.
    node->getParent()->addChild(clip.get(), -1);
    node->setVisible(false);
    return clip;
}

// Builds an edit box with the look of a layout's text field and puts it in the field's place. The
// integers for mode and flag are cast straight to the engine's enums, so callers must pass valid
// values.
engine::ui::EditBox* Utility::replaceTextFieldByEditBox(engine::ui::TextField* field, int maxLength, int inputMode,
                                                        std::optional<int> inputFlag) {
    if (!field || !field->getParent()) return nullptr;
    field->setString("1");
    auto box = engine::ui::EditBox::create(field->getContentSize(), "");
    box->setAnchorPoint(field->getAnchorPoint());
    box->setPosition(field->getPosition());
    box->setPlaceHolder(field->getPlaceHolder());
    box->setFontSize(field->getFontSize());
    box->setFontColor(field->getTextColor());
    box->setPlaceholderFontColor(engine::Color4B{255, 255, 255, 255});
    box->setMaxLength(maxLength);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DEFAULT);
    box->setInputMode(static_cast<engine::ui::EditBox::InputMode>(inputMode));
    if (inputFlag) box->setInputFlag(static_cast<engine::ui::EditBox::InputFlag>(*inputFlag));
    Node* parent = field->getParent();
    parent->addChild(box.get(), 0);
    field->removeFromParent();
    // The pointer owns nothing: the box lives on because its new parent holds it, and the field
    // passed in must not be used after this call.
    return box.get();
}

void Utility::showGuideLayerForNode(Node* node, const std::string& tip) {
    // The node's local origin is converted to world space because the guide layer is not a child
    // of the node and cannot use its coordinates.
    const engine::Vec2 origin = node->convertToWorldSpace({0, 0});
    GameEvents::triggerEventShowGuideLayer(engine::Rect(origin, node->getContentSize()), tip);
}

engine::ui::ListView* Utility::seekListviewByName(Node* node, std::string_view name, int index, bool scrollBar) {
    auto* list = seekChildByName<engine::ui::ListView>(node, name);
    if (!list) return nullptr;
    // The sample item must become the model before removeAllItems takes it out of the list. If
    // there is no item at that index, the list keeps the model it had.
    if (auto* model = list->getItem(index)) list->setItemModel(model);
    list->removeAllItems();
    list->setScrollBarEnabled(scrollBar);
    return list;
}

void Utility::alignItemsAverageInListview(engine::ui::ListView* view) {
    if (!view) return;
    auto items = view->getItems();
    const size_t n = items.size();
    // One item has no gap to spread, and n - 1 would be 0 in the division below.
    if (n <= 1) return;
    const double w = items.front()->getContentSize().width;
    // Shares the free width among the gaps, taking the first item's width for all. Five items of
    // 80 in a width of 500 get (500 - 400) / 4 = 25; items wider than the view together give a
    // negative margin and overlap.
    const double margin = (view->getContentSize().width - static_cast<double>(n) * w) / static_cast<double>(n - 1);
    // The cap stops a few items from drifting far apart: four items of 80 in 500 would get 60, but
    // are held to 0.7 * 80 = 56.
    view->setItemsMargin(std::min(margin, 0.7 * w));
}

// Reads the first six characters as red, green and blue, so "FF8000" gives 255, 128, 0. A leading
// "#" is not a hex digit and makes the result empty; characters after the sixth are ignored, and
// opacity comes from the argument alone.
std::optional<engine::Color4B> Utility::analyzeHexadecimalColor(std::optional<std::string_view> text, uint8_t alpha) {
    if (!text || text->size() < 6) return std::nullopt;
    auto pair = [&](size_t at) -> std::optional<uint8_t> {
        int value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            char c = (*text)[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        return static_cast<uint8_t>(value);
    };
    auto r = pair(0), g = pair(2), b = pair(4);
    if (!r || !g || !b) return std::nullopt;
    return engine::Color4B{*r, *g, *b, alpha};
}

std::vector<std::string> Utility::splitStr(std::string_view text, std::string_view separator) {
    // An empty separator is found at every position without moving forward, so the loop below
    // would never end.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) {
            // The rest is added even when empty, so the result has one piece more than there are
            // separators: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
            pieces.emplace_back(text.substr(pos));
            return pieces;
        }
        pieces.emplace_back(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
}

// Up to 14 significant digits, cut (never rounded) to 4 characters when the
// fifth is the decimal point, else to 5.
FixUnitAmount Utility::convertNumForFixUnit(double amount) {
    // Small amounts are returned as numbers with unit -1, meaning no unit; whole ones become
    // integers so that they print without a decimal point.
    if (amount < 10000) {
        if (amount == std::floor(amount)) return {core::Value(static_cast<int64_t>(amount)), -1};
        return {core::Value(amount), -1};
    }
    // Unit 0 counts in ten thousands and unit 1 in hundred millions. Exactly 100000000 still
    // belongs to unit 0 and reads "10000".
    int unit = amount <= 100000000 ? 0 : 1;
    double value = unit == 0 ? amount / 10000 : amount / 100000000;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    std::string text = buffer;
    // 12345678 becomes 1234.5678; its fifth character is the point, so four are kept: "1234".
    // 123456 becomes 12.3456 and is cut to "12.34". Cutting means the amount shown never exceeds
    // the real one.
    text.resize(std::min(text.size(), text.size() >= 5 && text[4] == '.' ? size_t{4} : size_t{5}));
    return {core::Value(text), unit};
}

// Shortens a UTF-8 name by display width, where ASCII takes one column and other characters two.
// The character that passes the limit is still kept: seven Chinese characters come back as the
// first six, 12 columns, followed by dots.
std::string Utility::getShortName(std::string_view name) {
    constexpr int kColumns = 11;
    int columns = 0;
    size_t at = 0;
    while (at < name.size()) {
        const auto lead = static_cast<unsigned char>(name[at]);
        size_t length = 1;
        // The lead byte tells how many bytes the character has, so the cut always falls between
        // characters and not inside one.
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        // A stray continuation byte or a sequence cut at the end counts as one wide character of what is left.
        length = std::min(length, name.size() - at);
        columns += lead > 127 ? 2 : 1;
        at += length;
        if (columns > kColumns) return std::string(name.substr(0, at)) + "...";
    }
    return std::string(name);
}

HourlyTime Utility::convertTimeToHourly(int64_t s) {
    // C++ division rounds toward zero; these two round down, so the hours, minutes and seconds
    // stay non-negative for negative input. 90061 gives 1, 1, 1, 1, while -1 gives day -1 and 23,
    // 59, 59.
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    auto mod = [&](int64_t a, int64_t b) { return a - floorDiv(a, b) * b; };
    return {floorDiv(s, 86400), floorDiv(mod(s, 86400), 3600), floorDiv(mod(s, 3600), 60), mod(s, 60)};
}

Utility::VipInfo Utility::getSelfVipInfo() {
    auto* me = runtime::theMyself;
    // A missing player or missing status gives a default record, so callers can read the fields
    // without a test of their own.
    if (!me || !me->hasAristocratInfo()) return {};
    auto* info = me->GetAristocratInfoById(1);
    if (!info) return {};
    return {info->isFrozen, info->level, info->point};
}

int64_t Utility::getItemAmount(int64_t itemId) {
    // The player object must exist by now; an item the player does not hold counts as 0.
    auto* item = runtime::theMyself->GetItemByID(itemId);
    return item ? item->count : 0;
}

// Returns the seconds left and the expiry time, in that order. With expiry 1000, a clock at 400
// gives {600, 1000} and a clock at 1500 gives {0, 1000}; an item not held gives two zeros.
std::pair<int64_t, int64_t> Utility::getItemExpiredTime(int64_t itemId) {
    auto* item = runtime::theMyself->GetItemByID(itemId);
    if (!item) return {0, 0};
    int64_t expiry = item->timeExpired;
    auto parsed = core::Value(runtime::thePlazaController->formatTimeToString(item->timeExpired)).number();
    // The controller's formatted text is read back as a number, and text that is not numeric makes
    // the expiry 0, which also leaves 0 seconds.
    expiry = parsed ? static_cast<int64_t>(*parsed) : 0;
    return {std::max<int64_t>(0, expiry - core::theClock().epochSeconds()), expiry};
}

// The remaining time is never negative, so an expired or absent item shows zero in each unit.
HourlyTime Utility::getItemRemainTimeHourly(int64_t itemId) { return convertTimeToHourly(getItemExpiredTime(itemId).first); }

int64_t Utility::getCurrentCannonSkinId() {
    // The first equipped skin in the configuration's order wins, and 0 means that none of the
    // configured skins is in the cannon slot.
    for (int64_t id : CannonSkinConfig::getSkinIds())
        if (runtime::theAppDelegateBase->isItemEquiped(id, CannonSkinConfig::SLOT_ID_CANNON)) return id;
    return 0;
}

std::optional<std::string> Utility::getMobileInfo(bool masked) {
    auto* me = runtime::theMyself;
    if (!me || !me->hasBindMobile()) return std::nullopt;
    std::string number = me->GetBindMobile();
    // Three characters at the front and four at the back stay readable, so there is something to
    // hide only beyond seven. An 11-character number shows 3, four stars, then 4, and its length
    // is unchanged.
    if (masked && number.size() > 7)
        number = number.substr(0, 3) + std::string(number.size() - 7, '*') + number.substr(number.size() - 4);
    return number;
}

namespace {
std::function<std::optional<Utility::BagRow>(int64_t)>& bagRowLookup() {
    // A function-local static is built on first use, so a lookup can be registered during start-up
    // whatever the order of other static objects. It is empty until then.
    static std::function<std::optional<Utility::BagRow>(int64_t)> lookup;
    return lookup;
}
}  // namespace

void Utility::setBagRowLookup(std::function<std::optional<BagRow>(int64_t)> lookup) { bagRowLookup() = std::move(lookup); }

std::pair<std::string, std::string> Utility::getRewardIconPathAndName(int type, int64_t itemId,
                                                                      std::optional<std::string> name) {
    // The hall's reward table with the lobby's own items: the bag table's rows.
    static const hall::RewardLookup lookup{[](int64_t id) -> std::optional<hall::RewardIcon> {
                                               // The surrounding table is built once, but the
                                               // registered function is fetched on each call, so a
                                               // lookup set or replaced later takes effect. With
                                               // none set, or no row for the id, the item counts as
                                               // unknown to the bag.
                                               if (!bagRowLookup()) return std::nullopt;
                                               auto row = bagRowLookup()(id);
                                               if (!row) return std::nullopt;
                                               return hall::RewardIcon{row->image, row->name};
                                           },
                                           "奖品", false};
    hall::RewardIcon look = hall::rewardLook(type, itemId, name, lookup);
    return {std::move(look.icon), std::move(look.name)};
}

namespace {
std::function<std::optional<Utility::GoldOffer>(int64_t)>& goldOfferLookup() {
    // Kept like the bag lookup; while it is empty a shortfall finds no offer and the purchase ends
    // with a log line.
    static std::function<std::optional<Utility::GoldOffer>(int64_t)> lookup;
    return lookup;
}
}  // namespace

void Utility::setFixedGoldOfferLookup(std::function<std::optional<GoldOffer>(int64_t)> lookup) {
    goldOfferLookup() = std::move(lookup);
}

// Maps the server's answer to a purchase onto what the player sees. Each case handled here returns
// on its own, and onSuccess runs for the success code alone, so it is not called after the top-up
// offered for missing gold.
void Utility::excuteMallBuyResult(int result, int64_t price, std::function<void()> onSuccess) {
    namespace R = NeritServiceString::MallBuyResult;
    if (result == R::MALL_BUY_ERR_GOLD_NOT_ENOUGH) {
        const int64_t gold = runtime::theMyself->GetGold();
        // The offer is chosen by what is missing, not by the price: at price 500 with 120 gold the
        // lookup is asked for 380.
        const int64_t shortfall = price - gold;
        auto offer = goldOfferLookup() ? goldOfferLookup()(shortfall) : std::nullopt;
        if (!offer) {
            GC_WARN("mall purchase: no offer covers a shortfall of {}", shortfall);
            return;
        }
        // Ten coins are shown for one unit of the offer's price, so an offer of 50 reads as 500
        // coins.
        std::string text = fmt::format("本次购买缺少{}V币，是否支付{}元充值{}V币后自动购买？", shortfall, offer->price,
                                       offer->price * 10);
        // The box answers after this function has returned and the offer is gone, so the callback
        // holds its own row. Payment starts on OK; any other result does nothing.
        core::Value row = offer->row;
        runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL, [row](runtime::MessageBoxLayer* box) {
            if (box->getResult() == runtime::MSGBOX_RESULT_OK) runLobbyAction(kStartPay, {row});
        });
        return;
    }
    if (result == R::MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT) {
        // From level 6 up the notice has a single button; lower levels are also offered the way to
        // the status screen, where a higher level brings more daily purchases.
        if (getSelfVipInfo().level >= 6)
            MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "您今日购买次数已达上限，请明日再来。");
        else
            MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO,
                                    "您今日购买次数已达上限，升级贵族等级每日可获得额外购买次数，是否前往升级贵族等级？",
                                    [] { runLobbyAction(kShowVipLayer); });
        return;
    }
    if (result == R::MALL_BUY_ERR_ARISTOCRAT_PRIV_FROZEN) {
        MsgBoxLayer::showVipFrozenTip();
        return;
    }
    if (result == R::MALL_BUY_ERR_SUCCESS) {
        if (onSuccess) onSuccess();
        return;
    }
    // The remaining codes become a short notice, looked up by code; a code without a text shows an
    // empty one.
    hall::screenServices().toast(MsgConfig::text(MsgConfig::BuyMallResultMsg(), result).value_or(""));
}

namespace {
std::function<std::string()>& channelSource() {
    // Starts with a working default, so the real-name check can ask for the channel before a
    // source has been set.
    static std::function<std::string()> source = [] { return std::string("release"); };
    return source;
}
std::map<std::string, std::function<void()>>& cleanups() {
    // Being a sorted map, it runs the cleanups in the order of their names, not of their
    // registration.
    static std::map<std::string, std::function<void()>> table;
    return table;
}
}  // namespace

void Utility::setAppChannelSource(std::function<std::string()> source) {
    // An empty function puts the default back, because the source is called without a test and
    // calling an empty std::function throws.
    channelSource() = source ? std::move(source) : [] { return std::string("release"); };
}

// The waiting flag is raised before the plug-in is asked, so an answer that
// comes inside the request still clears it.
void Utility::checkRealName(std::function<void()> onPass) {
    auto* data = hall::theHallDataMgr;
    // While an answer is pending, further calls are dropped together with their onPass; they are
    // not queued for later.
    if (data && data->isRealNameWaiting.value_or(false)) return;
    // Compares with a stored false: a value not yet set is not equal to it and goes on to the
    // checks below.
    if (data && data->isNeedRealNameQuery == std::optional<bool>(false)) {
        if (onPass) onPass();
        return;
    }
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS) {
        if (onPass) onPass();
        return;
    }
    auto* user = runtime::theAgentManager->getUserPlugin();
    if (user && data && channelSource()().find("HuaWei") != std::string::npos) {
        core::WeakRef<runtime::UserPlugin> plugin(user);
        // The plug-in is held weakly, since its own callback holding it strongly would keep it
        // alive; if it is gone, the result counts as false. The callback is set before the query
        // starts, so an immediate answer finds it in place.
        user->setCallback([plugin, onPass](int code, const std::string&) {
            auto p = plugin.lock();
            bool result = p && p->realNameResult();
            hall::theHallDataMgr->isNeedRealNameQuery = result;
            // Cleared for every answer, and before onPass, so that a new check started from inside
            // onPass is not dropped as still waiting.
            hall::theHallDataMgr->isRealNameWaiting = false;
            // onPass needs both code 18 and a false result; other answers store the result and end
            // without calling it.
            if (code == 18 && !result && onPass) onPass();
        });
        data->isRealNameWaiting = true;
        user->queryRealName();
        return;
    }
    // Platforms and channels without this query, and a missing plug-in or data store, go straight
    // on.
    if (onPass) onPass();
}

void Utility::addResourceCleanup(const std::string& name, std::function<void()> cleanup) {
    // Registering a name again replaces its earlier cleanup, so a module loaded repeatedly does
    // not pile up entries.
    cleanups()[name] = std::move(cleanup);
}

// Drops the engine's shared caches first and runs the registered cleanups last, so a cleanup must
// not count on cached textures, frames or shaders. The cleanups stay registered and run again on
// the next call.
void Utility::clearAllResourceCache() {
    engine::AnimationCache::destroyInstance();
    // Sprite frames refer to textures, so they are dropped before the texture cache is emptied.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::SimpleAudioEngine::getInstance()->end();
    engine::layout::LayoutLoader::purgeCache();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::GLProgramCache::destroyInstance();
    GameSoundMgr::unloadAll();
    engine::PhysicsShapeCache::getInstance()->removeAllShapes();
    for (auto& [name, cleanup] : cleanups())
        if (cleanup) cleanup();
}

bool Utility::captureView(LayerBase* layer, const std::string& fileName) {
    Node* panel = layer ? layer->getPanelMain() : nullptr;
    if (!panel) return false;
    // The render target's origin is its lower left corner, so the panel is anchored and placed
    // there to fill the picture exactly. It keeps this anchor and position after the capture.
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    const auto size = panel->getContentSize();
    auto target = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                engine::PixelFormat::RGBA8888, engine::DepthStencilFormat::Depth24Stencil8);
    if (!target) return false;
    // Clearing to full transparency leaves the parts the panel does not paint see-through in the
    // PNG.
    target->beginWithClear(0, 0, 0, 0);
    target->draw(panel);
    target->end();
    // Reports failure before the Windows notice, so that the message about a saved picture follows
    // a successful save call only.
    if (!target->saveToFile(fileName, engine::ImageFormat::PNG, true)) return false;
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS)
        runtime::MessageBoxLayer::show(
            fmt::format("保存图片成功,为了确保账号安全请及时存储到安全地方并且删除当前的图片,路径:{}", fileName));
    return true;
}

void Utility::printFunctionUseTime(const std::function<void()>& fn, const std::string& label) {
    if (!fn) {
        GC_LOG("printFunctionUseTime: param func is not a valid function");
        return;
    }
    // The steady clock is not moved by changes to the system time, so the difference cannot turn
    // negative. The time covers the call itself; work that the function defers to later is not
    // measured.
    auto start = std::chrono::steady_clock::now();
    fn();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    GC_LOG("func {} used time: {}ms", label, ms);
}

size_t Utility::getTableCellCount(const core::Json& table) {
    // Plain values count as 0; the test of kind is needed because the JSON library reports size 1
    // for a single number or string.
    return table.is_array() || table.is_object() ? table.size() : 0;
}

// Searches the values at every depth; the keys of objects are not compared, nor is the outermost
// table itself. An element is compared whole before it is entered, so [1, [2, 3]] includes both 3
// and [2, 3].
bool Utility::isInclude(const core::Json& table, const core::Json& value) {
    if (!table.is_array() && !table.is_object()) return false;
    for (const auto& element : table) {
        if (element == value) return true;
        if ((element.is_array() || element.is_object()) && isInclude(element, value)) return true;
    }
    return false;
}

void Utility::registerHallEvent(std::optional<int> eventId, core::Ref* owner,
                                std::function<void(const core::Args&)> handler) {
    // Only a missing id is refused, and 0 is passed on like other numbers. The call trace in the
    // log shows which caller had no id.
    if (!eventId) {
        GC_WARN("register eventId is nil\n{}", core::callTrace());
        return;
    }
    hall::theHallEventMgr->registerUiHandler(*eventId, owner, std::move(handler));
}

void Utility::triggerHallEvent(std::optional<int> eventId, const core::Args& args) {
    // Applies the same rule as registration, so an event without an id is logged with its caller
    // and reaches no handler.
    if (!eventId) {
        GC_WARN("send eventId is nil\n{}", core::callTrace());
        return;
    }
    hall::theHallEventMgr->sendUiHandler(*eventId, args);
}

}  // namespace marlinor

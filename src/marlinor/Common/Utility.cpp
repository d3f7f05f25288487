#include "marlinor/Common/Utility.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/GameSoundMgr.h"

namespace marlinor {

using engine::Node;

engine::Node* Utility::seekChildByName(Node* node, std::string_view name) {
    if (!node || name.empty()) return nullptr;
    for (const auto& child : node->getChildren())
        if (child->getName() == name) return child.get();
    for (const auto& child : node->getChildren())
        if (auto* hit = seekChildByName(child.get(), name)) return hit;
    return nullptr;
}

void Utility::seekChildrenByKey(Node* node, std::string_view key, std::vector<Node*>& list) {
    if (!node) return;
    for (const auto& child : node->getChildren()) {
        if (child->getName().find(key) != std::string::npos) list.push_back(child.get());
        seekChildrenByKey(child.get(), key, list);
    }
}

core::RefPtr<Node> Utility::replaceNodeByName(Node* parent, std::string_view name, int z,
                                              const std::function<core::RefPtr<Node>()>& create) {
    core::RefPtr<Node> made = create ? create() : nullptr;
    if (!made || !parent) return made;
    Node* placeholder = seekChildByName(parent, name);
    if (placeholder && placeholder->getParent()) {
        Node* owner = placeholder->getParent();
        made->setPosition(placeholder->getPosition());
        made->setRotationSkewX(placeholder->getRotationSkewX());
        made->setRotationSkewY(placeholder->getRotationSkewY());
        made->setVisible(placeholder->isVisible());
        placeholder->removeFromParent();
        owner->addChild(made.get(), z);
    } else {
        parent->addChild(made.get(), z);
    }
    return made;
}

engine::ui::Widget* Utility::addClickEventForChild(Node* node, std::string_view name, std::function<void()> fn) {
    auto* widget = seekChildByName<engine::ui::Widget>(node, name);
    if (!widget) return nullptr;
    widget->addClickEventListener([fn = std::move(fn)](core::Ref*) {
        GameSoundMgr::playEffect(kClickSound);
        if (fn) fn();
    });
    return widget;
}

void Utility::adpatParentSize(Node* node, double dx, double dy) {
    Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    const auto old = parent->getContentSize();
    const double fx = old.width != 0 ? node->getPositionX() / old.width : 0;
    const double fy = old.height != 0 ? node->getPositionY() / old.height : 0;
    const auto size = node->getContentSize();
    parent->setContentSize({size.width + dx, size.height + dy});
    node->setPosition(fx * (size.width + dx), fy * (size.height + dy));
}

core::RefPtr<engine::EventListenerTouchOneByOne> Utility::registerTouchEventListener(Node* node,
                                                                                      TouchHandlers handlers) {
    auto listener = engine::EventListenerTouchOneByOne::create();
    if (handlers.onTouchBegin) listener->onTouchBegan = std::move(handlers.onTouchBegin);
    if (handlers.onTouchMoved) listener->onTouchMoved = std::move(handlers.onTouchMoved);
    if (handlers.onTouchEnded) listener->onTouchEnded = std::move(handlers.onTouchEnded);
    if (handlers.onTouchCancelled) listener->onTouchCancelled = std::move(handlers.onTouchCancelled);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

core::RefPtr<engine::EventListenerKeyboard> Utility::registerKeyboardEventListener(
    Node* node, std::function<void(engine::KeyCode, engine::Event*)> onKeyReleased) {
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onKeyReleased);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

engine::Vec2 Utility::convertToTargetNodeSpace(Node* node, Node* target) {
    Node* parent = node->getParent();
    engine::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return target->convertToNodeSpace(world);
}

engine::layout::ActionTimeline* Utility::seekAniByName(Node* node, std::string_view name) {
    Node* target = seekChildByName(node, name);
    if (!target || target->getTag() == Node::INVALID_TAG) return nullptr;
    return dynamic_cast<engine::layout::ActionTimeline*>(target->getActionByTag(target->getTag()));
}

std::pair<core::RefPtr<Node>, core::RefPtr<engine::layout::ActionTimeline>> Utility::createNodeAndAni(
    std::string_view layoutPath) {
    auto node = engine::layout::LayoutLoader::createNode(layoutPath);
    auto timeline = engine::layout::LayoutLoader::createTimeline(layoutPath);
    node->runAction(timeline);
    return {node, timeline};
}

bool Utility::setLabelText(Node* label, const std::string& text) {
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

void Utility::alignScrollviewForVert(engine::ui::ScrollView* view, std::optional<int> columns) {
    if (!view) return;
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    std::vector<Node*> children;
    for (const auto& c : view->getChildren()) children.push_back(c.get());
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int cols = std::max(1, columns.value_or(n));
    const auto item = children.front()->getContentSize();
    const auto size = view->getContentSize();
    const double gx = std::max((size.width - item.width * cols) / cols, 0.0);
    const double gy = item.height * 0.05;
    const int rows = (n + cols - 1) / cols;
    const double inner = std::max(size.height, rows * (item.height + gy));
    view->setInnerContainerSize({size.width, inner});
    for (int i = 1; i <= n; ++i) {
        Node* c = children[static_cast<size_t>(i - 1)];
        c->setAnchorPoint({0, 0});
        const int row = (i + cols - 1) / cols;
        c->setPosition((item.width + gx) * ((i - 1) % cols) + gx / 2, inner - ((item.height + gy) * row - gy / 2));
    }
}

void Utility::alignScrollviewForHori(engine::ui::ScrollView* view, std::optional<int> rows) {
    if (!view) return;
    view->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    std::vector<Node*> children;
    for (const auto& c : view->getChildren()) children.push_back(c.get());
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int r = std::max(1, rows.value_or(n));
    const auto item = children.front()->getContentSize();
    const auto size = view->getContentSize();
    const double gx = item.width * 0.05;
    const double gy = std::max((size.height - item.height * r) / r, 0.0);
    const int cols = (n + r - 1) / r;
    const double inner = std::max(size.width, cols * (item.width + gx));
    view->setInnerContainerSize({inner, size.height});
    for (int i = 1; i <= n; ++i) {
        Node* c = children[static_cast<size_t>(i - 1)];
        c->setAnchorPoint({0, 0});
        const int col = (i + r - 1) / r;
        c->setPosition((item.width + gx) * (col - 1) + gx / 2, (item.height + gy) * ((i - 1) % r) + gy / 2);
    }
}

void Utility::alignItemsAverageInListview(engine::ui::ListView* view) {
    if (!view) return;
    auto items = view->getItems();
    const size_t n = items.size();
    if (n <= 1) return;
    const double w = items.front()->getContentSize().width;
    const double margin = (view->getContentSize().width - static_cast<double>(n) * w) / static_cast<double>(n - 1);
    view->setItemsMargin(std::min(margin, 0.7 * w));
}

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
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) {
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
    if (amount < 10000) {
        if (amount == std::floor(amount)) return {core::Value(static_cast<int64_t>(amount)), -1};
        return {core::Value(amount), -1};
    }
    int unit = amount <= 100000000 ? 0 : 1;
    double value = unit == 0 ? amount / 10000 : amount / 100000000;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    std::string text = buffer;
    text.resize(std::min(text.size(), text.size() >= 5 && text[4] == '.' ? size_t{4} : size_t{5}));
    return {core::Value(text), unit};
}

HourlyTime Utility::convertTimeToHourly(int64_t s) {
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    auto mod = [&](int64_t a, int64_t b) { return a - floorDiv(a, b) * b; };
    return {floorDiv(s, 86400), floorDiv(mod(s, 86400), 3600), floorDiv(mod(s, 3600), 60), mod(s, 60)};
}

size_t Utility::getTableCellCount(const core::Json& table) {
    return table.is_array() || table.is_object() ? table.size() : 0;
}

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
    if (!eventId) {
        GC_WARN("register eventId is nil");
        return;
    }
    if (hall::theHallEventMgr) hall::theHallEventMgr->registerUiHandler(*eventId, owner, std::move(handler));
}

void Utility::triggerHallEvent(std::optional<int> eventId, const core::Args& args) {
    if (!eventId) {
        GC_WARN("send eventId is nil");
        return;
    }
    if (hall::theHallEventMgr) hall::theHallEventMgr->sendUiHandler(*eventId, args);
}

}  // namespace marlinor

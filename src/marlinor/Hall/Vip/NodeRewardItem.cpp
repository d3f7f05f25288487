/*
 * Turns one reward entry into a card in two stages. init() loads the layout, fills in picture,
 * name and details, and leaves the pop-up hidden; show() later starts the animation, whose end
 * event scales the picture. The privilege flag that init() reads from the picture path decides
 * both the background there and the final scale in show().
 */
#include "marlinor/Hall/Vip/NodeRewardItem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;

namespace {
constexpr double kFirstHeight = 50;
constexpr double kLineGap = 20;
constexpr double kBytesALine = 45;
constexpr double kLineUnit = 20;
constexpr double kGrowTime = 0.2;
constexpr double kPrivilegeScale = 1.2;
// The details pop-up is drawn over every card and the show's texts.
constexpr double kPopupGlobalZ = 10;
}  // namespace

core::RefPtr<NodeRewardItem> NodeRewardItem::create(const core::Json& entry) {
    auto node = core::make<NodeRewardItem>();
    node->init(entry);
    return node;
}

// 45 bytes give 20, 46 give 40 and an empty text 0. The cast comes before the division because an
// integer division would already have rounded down. Bytes are counted, not characters, so
// three-byte characters fill a line after 15.
double NodeRewardItem::detailLineHeight(size_t bytes) {
    return std::ceil(static_cast<double>(bytes) / kBytesALine) * kLineUnit;
}

void NodeRewardItem::init(const core::Json& entry) {
    auto [root, timeline] = Utility::createNodeAndAni(kCsbFile);
    _root = root;
    _timeline = timeline;
    addChild(_root.get());

    _imgItem = Utility::seekChildByName<ui::ImageView>(_root.get(), "imgItem");
    _imgItemBg = Utility::seekChildByName(_root.get(), "imgItemBg");
    _textName = Utility::seekChildByName(_root.get(), "textName");
    _aniLight = Utility::seekChildByName(_root.get(), "aniLight");
    _panelItem = Utility::seekChildByName<ui::Widget>(_root.get(), "panelItem");
    _panelItemInfo = Utility::seekChildByName(_root.get(), "panelItemInfo");
    _listviewItemInfo = Utility::seekChildByName<ui::ListView>(_root.get(), "listviewItemInfo");
    _imgBg = Utility::seekChildByName(_root.get(), "imgBg");
    if (auto* line = Utility::seekChildByName(_root.get(), "listviewItem")) {
        // The reference is taken before the line leaves its parent, as removal could otherwise
        // free it. From here on it is only the model that fillDetails() clones.
        _lineTemplate = line;
        line->removeFromParent();
    }

    const std::string image = core::jsonText(core::member(entry, "image"));
    _isPrivilege = image.find(kPrivilegeMark) != std::string::npos;
    if (_imgItem) {
        _imgItem->ignoreContentAdaptWithSize(true);  // the picture's own size
        _imgItem->loadTexture(image);
    }
    if (_imgItemBg) _imgItemBg->setVisible(!_isPrivilege);
    Utility::setLabelText(_textName, core::jsonText(core::member(entry, "name")));

    std::vector<std::string> details;
    const core::Json& list = core::member(entry, "details");
    if (list.is_array())
        for (const auto& d : list) details.push_back(core::jsonText(d));
    // Called even with no details, since it also sets the background's height.
    fillDetails(details);

    if (_panelItemInfo) {
        _panelItemInfo->setGlobalZOrder(kPopupGlobalZ);
        _panelItemInfo->setVisible(false);
    }
    if (_panelItem) {
        _panelItem->setTouchEnabled(true);
        // Touches are passed on, so the layer that shows the card can handle them too.
        _panelItem->setSwallowTouches(false);
        _panelItem->addTouchEventListener([this](core::Ref*, ui::Widget::TouchEventType type) {
            if (!_panelItemInfo) return;
            if (type == ui::Widget::TouchEventType::BEGAN) _panelItemInfo->setVisible(true);
            // A touch can finish either way; with ENDED alone a canceled touch would leave the
            // pop-up open.
            if (type == ui::Widget::TouchEventType::ENDED || type == ui::Widget::TouchEventType::CANCELED)
                _panelItemInfo->setVisible(false);
        });
    }
}

// Adds one cloned line per text and sums the heights: texts of 30 and 100 bytes add 20 + 20 and 60
// + 20 to the first 50, which makes 170. Without a model or a list no line is added, but the
// background is still sized.
void NodeRewardItem::fillDetails(const std::vector<std::string>& details) {
    double height = kFirstHeight;
    auto* model = dynamic_cast<ui::Widget*>(_lineTemplate.get());
    for (const auto& text : details) {
        const double lineHeight = detailLineHeight(text.size());
        if (model && _listviewItemInfo) {
            auto line = model->clone();
            line->setContentSize({kDetailWidth, lineHeight});
            const auto& parts = line->getChildren();
            if (!parts.empty()) {
                Node* label = parts.back().get();
                // A text area of the line's size, wrapping the text.
                if (auto* w = dynamic_cast<ui::Widget*>(label)) w->ignoreContentAdaptWithSize(false);
                label->setContentSize({kDetailWidth, lineHeight});
                Utility::setLabelText(label, text);
            }
            _listviewItemInfo->pushBackCustomItem(line);
        }
        height += lineHeight + kLineGap;
    }
    // Seven one-line texts would need 330, so the background stops at 300.
    if (_imgBg) _imgBg->setContentSize({kBgWidth, std::min(kBgMaxHeight, height)});
}

void NodeRewardItem::show() {
    if (_aniLight) {
        if (auto* light = Utility::seekAniByName(_root.get(), "aniLight")) light->play("ani", true);
    }
    if (!_timeline) return;
    // Set before playback starts, so that the event finds its handler. The scale is a target, not
    // a factor: 1.2 for a privilege picture and 1.0 for others, whatever scale the picture has by
    // then.
    _timeline->setFrameEventCallFunc([this](layout::EventFrame* frame) {
        if (!frame || frame->getEvent() != "End" || !_imgItem) return;
        _imgItem->runAction(ScaleTo::create(kGrowTime, _isPrivilege ? kPrivilegeScale : 1.0));
    });
    _timeline->gotoFrameAndPlay(0, false);
}

}  // namespace marlinor

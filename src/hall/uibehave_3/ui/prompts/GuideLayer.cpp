/*
 * Builds every guide page up front from the configuration, hidden and stored by page number, then
 * shows one at a time by switching visibility. A click on a page or on one of its buttons goes to
 * runAction, which reads the event from that item's own JSON entry. Actions that lead elsewhere
 * first put up their target and then close the guide, and closing reports to the pop-up queue
 * once.
 */
#include "hall/uibehave_3/ui/prompts/GuideLayer.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"

namespace hall {

namespace {
// The type is tested first because get_ref throws when the value is not a string. A missing path
// therefore just counts as no file.
bool fileExists(const core::Json& path) {
    return path.is_string() && !path.get_ref<const std::string&>().empty() &&
           engine::theFileUtils().isFileExist(path.get_ref<const std::string&>());
}

void addToRunningScene(const core::RefPtr<engine::Node>& node) {
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(node);
}
}  // namespace

void GuideLayer::onCreate(const core::Args&) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto root = loadLayout(kLayout);

    const core::Json config = GameClientLibUtil::readJsonToTable(kConfig);
    const core::Json& pages = core::member(config, "guideConfig");
    // Without a page list nothing is built, and the current page stays 0.
    if (!pages.is_array()) return;
    for (const core::Json& entry : pages) {
        if (!fileExists(core::member(entry, "imgPath"))) continue;
        auto image = engine::ui::ImageView::create(core::member(entry, "imgPath").get<std::string>());
        image->setAnchorPoint(engine::Vec2{0.5, 0.5});
        image->setPosition(visible.width / 2, visible.height / 2);
        const core::Json& event = core::member(entry, "event");
        // Only a page with an event of its own reacts to a click on its picture; an absent or
        // empty event leaves that to its buttons.
        if (!core::isAbsent(event) && !(event.is_string() && event.get_ref<const std::string&>().empty())) {
            image->setTouchEnabled(true);
            // The entry is captured by value, since the parsed configuration is gone when this
            // method returns.
            image->addClickEventListener([this, entry](core::Ref*) { runAction(entry); });
        }
        const engine::Size size = image->getContentSize();
        const core::Json& buttons = core::member(entry, "btns");
        for (const core::Json& b : buttons.is_array() ? buttons : core::Json::array()) {
            if (!fileExists(core::member(b, "btnPath"))) continue;
            auto btn = engine::ui::Button::create(core::member(b, "btnPath").get<std::string>());
            btn->setAnchorPoint(engine::Vec2{0.5, 0.5});
            // Positions in the configuration are fractions of the picture's size: x 0.5 on a
            // picture 800 wide puts the button's centre at 400.
            btn->setPosition(core::jsonReal(core::member(b, "x")) * size.width, core::jsonReal(core::member(b, "y")) * size.height);
            btn->addClickEventListener([this, b](core::Ref*) { runAction(b); });
            image->addChild(btn);
        }
        // The number comes from the entry, not from its place in the list. Paging steps by one and
        // stops at the page count, so it relies on numbers running from 1 without gaps.
        const int number = static_cast<int>(core::jsonInt(core::member(entry, "page")));
        image->setName("guide_page_" + std::to_string(number));
        image->setVisible(false);
        addChild(image);
        _pages[number] = image;
    }
    showPage(1);
}

engine::ui::ImageView* GuideLayer::page(int number) const {
    auto it = _pages.find(number);
    return it == _pages.end() ? nullptr : it->second.get();
}

void GuideLayer::showPage(int number) {
    // Without a page 1 the guide shows nothing until closed.
    if (auto* p = page(number)) p->setVisible(true);
    _viewTag = number;
}

void GuideLayer::nextPage() {
    // With three pages, a call on page 3 changes nothing: the guide does not wrap round or close
    // here.
    if (_viewTag >= static_cast<int>(_pages.size())) return;
    if (auto* p = page(_viewTag)) p->setVisible(false);
    showPage(_viewTag + 1);
}

void GuideLayer::previousPage() {
    if (_viewTag <= 1) return;
    if (auto* p = page(_viewTag)) p->setVisible(false);
    showPage(_viewTag - 1);
}

void GuideLayer::runAction(const core::Json& entry) {
    theAudioMgr->playClick();
    // The range keeps the cast to int below exact. An event that is no whole number does nothing
    // beyond the click sound.
    const auto event = core::jsonWhole(core::member(entry, "event"), INT_MIN, INT_MAX);
    if (!event) return;
    switch (static_cast<int>(*event)) {
        case HallConstants::GUIDE_BTN_CLICK_EVENT_CLOSE: onClose(); break;
        case HallConstants::GUIDE_BTN_CLICK_EVENT_NEXT_PAGE: nextPage(); break;
        case HallConstants::GUIDE_BTN_CLICK_EVENT_PREVIOUS_PAGE: previousPage(); break;
        case HallConstants::GUIDE_BTN_CLICK_EVENT_LOAD_SRC: {
            // The name only picks a registered screen.
            auto screen = HallScene::createScreen(core::jsonText(core::member(entry, "srcPath")));
            // An unknown screen name leaves the guide open, so the player can still use its other
            // buttons.
            if (!screen) return;
            addToRunningScene(screen);
            onClose();
            break;
        }
        case HallConstants::GUIDE_BTN_CLICK_APP_URL:
            theVexoClientLogic->processAppUrl(core::jsonText(core::member(entry, "url")));
            onClose();
            break;
        case HallConstants::GUIDE_BTN_CLICK_GOTO_URL: {
            auto web = WebViewLayer::create();
            if (!web) return;
            web->loadURL(core::jsonText(core::member(entry, "url")));
            addToRunningScene(web);
            onClose();
            break;
        }
        default: break;
    }
}

void GuideLayer::onClose() {
    // A second close stops here, so the queue is told only once.
    if (!beginClose(false)) return;
    // Removal may drop the last other reference, and the notification after it still uses this
    // object.
    core::RefPtr<GuideLayer> keep(this);
    removeFromParent();
    notifyPopUpClosed(kPopUpName);
}

}  // namespace hall

/*
 * Builds the page that belongs to an activity type and handles what the player does on it.
 * createPage looks the type up in kKinds and calls its factory, which for the pages defined here
 * makes the node and then runs build() to hang a layout under it. A layout that does not load
 * leaves an empty page, not a null one. Picture pages open a web page or dialog on the running
 * scene, while the exchange page talks to the server and lets its replies decide which buttons
 * work. hideOwnEntry goes the other way, from a page up to the list that holds its entry.
 */
#include "activities/uibehave_3/ActivityPages.h"

#include "activities/uibehave_3/BindMobileGift.h"
#include "activities/uibehave_3/MysteryShop.h"
#include "activities/uibehave_3/TaskProgress.h"

#include <array>
#include <functional>
#include <string>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"
#include "engine/webview/WebView.h"
#include "runtime/AppDelegateBase.h"
#include "engine/ui/ScrollView.h"
#include "runtime/MessageBoxLayer.h"

namespace hall::activity {

using engine::layout::seekWidget;

namespace {

// Pages are drawn at the size of the centre's page panel.
core::RefPtr<engine::Node> addPageLayout(engine::Node* page, const char* layout) {
    auto root = engine::layout::LayoutLoader::createNode(layout);
    // The page's child list keeps the layout alive after the caller's reference ends, so widgets
    // found in it can be held by raw pointer. On null the caller must stop building.
    if (root) page->addChild(root);
    return root;
}

constexpr const char* kPictureLayout = "activities/uibehave_3/activity_rule_0";
constexpr const char* kDialogPictureLayout = "activities/uibehave_3/activity_rule_4";

// A page with one picture and what a tap on it does (nothing when empty).
class PicturePage : public engine::Node {
protected:
    void buildPicture(const char* layout, const char* picture, std::function<void()> tap) {
        auto root = addPageLayout(this, layout);
        if (!root) return;
        auto* image = seekWidget<engine::ui::ImageView>(root.get(), "activity_img");
        image->loadTexture(picture);
        // An empty function ends here, before touch is enabled, so the picture stays passive.
        if (!tap) return;
        image->setTouchEnabled(true);
        image->addClickEventListener([tap = std::move(tap)](core::Ref*) { tap(); });
    }
};

class ActivityRuleLayer0 : public PicturePage {
public:
    void build() {
        buildPicture(kPictureLayout, "activities/uibehave_3/activity_img_0.png", [this] { onImgClick(); });
    }
    // The activity web page; the session key goes only to a trusted https host.
    void onImgClick() {
        const std::string url = theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_ACTIVITY, true);
        auto web = WebViewLayer::create();
        // Only an address that isAllowedUrl accepts goes through replaceUrl; any other is loaded
        // exactly as configured.
        web->loadURL(engine::ui::WebView::isAllowedUrl(url) ? runtime::theAppDelegateBase->replaceUrl(url) : url);
        showOnRunningScene(web);
    }
};

class ActivityRuleLayer2 : public PicturePage {
public:
    void build() { buildPicture(kPictureLayout, "activities/uibehave_3/activity_img_1.png", {}); }
};

// A picture whose tap opens a dialog on top of the centre.
class DialogPicturePage : public PicturePage {
protected:
    void buildDialogPicture(const char* picture, const char* dialog) {
        // Only the pointer is kept, so the name must outlive the page; string literals do.
        _dialog = dialog;
        buildPicture(kDialogPictureLayout, picture, [this] { loadLayer(); });
    }

public:
    void loadLayer() { openOnRunningScene(_dialog); }

private:
    const char* _dialog = "";
};

class ActivityRuleLayer6 : public DialogPicturePage {
public:
    void build() { buildDialogPicture("activities/uibehave_3/moneyBox.png", "LayerDailyGun"); }
};

class ActivityRuleLayer7 : public DialogPicturePage {
public:
    void build() { buildDialogPicture("activities/uibehave_3/fortuneCat.png", "FortuneCatLayer"); }
};

// Ten copies of the layout's frame, one a row.
class ActivityRuleLayer1 : public engine::Node {
public:
    static constexpr int kFrames = 10;
    void build() {
        auto root = addPageLayout(this, "activities/uibehave_3/activity_rule_1");
        if (!root) return;
        auto* scroll = seekWidget<engine::ui::ScrollView>(root.get(), "base_scrollview");
        auto* frame = seekWidget<engine::ui::Widget>(scroll, "detail_border");
        core::RefPtr<engine::ui::Widget> templ = frame->clone();
        // The original leaves the scroll view after it has been cloned, so the grid holds exactly
        // kFrames copies and not eleven frames. The clone is held by reference because it is still
        // needed for the row measure below.
        frame->removeFromParent();
        for (int i = 0; i < kFrames; ++i) scroll->addChild(templ->clone());
        engine::ui::alignGrid(scroll, theGameClientLibUtil->averageRows(templ.get(), 1, 0, 1));
    }
};

// The three-prize exchange: a button per exchange the server allows.
class ActivityRuleLayer3 : public engine::Node {
public:
    // Exchange types run from 1 to kTypes and their buttons sit one slot lower: type 2 is widget
    // btn_2 and _buttons[1].
    static constexpr int kTypes = 3;
    void build() {
        auto root = addPageLayout(this, "activities/uibehave_3/activity_rule_2");
        if (!root) return;
        for (int type = 1; type <= kTypes; ++type) {
            auto* btn = seekWidget<engine::ui::Button>(root.get(), "btn_" + std::to_string(type));
            // Disabled until handleCheckExchange finds the type allowed, so nothing can be
            // exchanged before the server has answered.
            btn->setEnabled(false);
            btn->addClickEventListener([this, type](core::Ref*) { onBtnClick(type); });
            _buttons[type - 1] = btn;
        }
    }
    // Asks again each time the page enters the scene. build() fills all the buttons or none, so
    // testing the first tells whether the layout loaded.
    void onEnter() override {
        engine::Node::onEnter();
        if (!_buttons[0]) return;
        theVexoApiRequest->requestCheckActivity1(askerReply<bool, const core::Value&>(
            this, [this](bool ok, const core::Value& v) { handleCheckExchange(ok, v.json()); }));
    }

    void onBtnClick(int type) {
        // The reply names no exchange: one at a time, so it answers this tap.
        if (_pending) return;
        // Set before the request goes out, so that the handler finds the type however soon the
        // reply comes.
        _pending = type;
        theVexoApiRequest->requestActivity1(core::Value(type), askerReply<bool, const core::Value&>(this, [this](bool ok, const core::Value& v) {
                                                handleExchangeResult(ok, v.json());
                                            }));
    }
    // A failed request or an empty reply shows a message, but a reply without a true IsSuccess
    // returns quietly and leaves the buttons as they were. This method only enables buttons; it
    // never disables one.
    void handleCheckExchange(bool ok, const core::Json& reply) {
        if (!ok || !reply.is_object() || reply.empty()) return failed();
        if (!core::jsonTruthy(core::member(reply, "IsSuccess"))) return;
        const core::Json& items = core::member(reply, "Items");
        if (!items.is_array()) return;
        for (const core::Json& item : items) {
            const int64_t type = core::jsonInt(core::member(item, "Type"));
            // The range test guards the array index. An item with Type 2 and a true Check enables
            // _buttons[1]; Type 4 is skipped.
            if (type >= 1 && type <= kTypes && core::jsonTruthy(core::member(item, "Check")))
                _buttons[type - 1]->setEnabled(true);
        }
    }
    void handleExchangeResult(bool ok, const core::Json& reply) {
        const int type = _pending;
        // Cleared before any return, so that a failed or refused exchange does not block the next
        // tap.
        _pending = 0;
        if (!ok || !reply.is_object() || reply.empty()) return failed();
        const core::Json& success = core::member(reply, "IsSuccess");
        // Only a boolean false counts as a refusal here. The server's own message is shown when it
        // is a string, else the general one.
        if (success.is_boolean() && !success.get<bool>()) {
            const core::Json& message = core::member(reply, "Message");
            runtime::MessageBoxLayer::show(message.is_string() ? message.get<std::string>()
                                                              : std::string(ClientString::STRING_FAILED_TO_GET_DATA));
            return;
        }
        // A reply that comes with no exchange pending has type 0 and would index below the arrays.
        if (type < 1 || type > kTypes) return;
        // Indexed by type - 1: only the third prize carries a name, and the first two pass an
        // empty one. The picture uses the type itself, so type 3 shows award_3.png.
        static constexpr std::array<const char*, kTypes> kNames = {"", "", "电影票"};
        RewardList list;
        theGameClientLibUtil->rewardConfig(list, core::Value(1),
                                           "activities/uibehave_3/images/award_" + std::to_string(type) + ".png",
                                           kNames[type - 1], true);
        // The button stays off until a later check reply allows this type again.
        _buttons[type - 1]->setEnabled(false);
        showOnRunningScene(ReceiveRewardsLayer::create(list));
    }
    int pending() const { return _pending; }

private:
    void failed() { runtime::MessageBoxLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA)); }

    // Owned by the layout under this page; null until build() has found them.
    std::array<engine::ui::Button*, kTypes> _buttons{};
    // The type of the exchange awaiting its reply, 0 when there is none.
    int _pending = 0;
};

// Building is a second step after construction, so the page is already held by a reference while
// build() adds children and listeners.
template <class Page, class... A>
core::RefPtr<engine::Node> make(A... args) {
    auto page = core::make<Page>();
    page->build(args...);
    return page;
}

// The factory is a plain function pointer, so the lambdas in the table cannot capture anything;
// what a page needs must come through the entry.
struct PageKind {
    int64_t type;
    core::RefPtr<engine::Node> (*create)(const core::Json& entry);
};

// The number is a page type, which equals the activity id only for entries that name no type. Each
// type appears once, as the first match wins. Only type 5 reads its entry.
const PageKind kKinds[] = {
    {0, [](const core::Json&) { return make<ActivityRuleLayer0>(); }},
    {1, [](const core::Json&) { return make<ActivityRuleLayer1>(); }},
    {2, [](const core::Json&) { return make<ActivityRuleLayer2>(); }},
    {3, [](const core::Json&) { return make<ActivityRuleLayer3>(); }},
    {6, [](const core::Json&) { return make<ActivityRuleLayer6>(); }},
    {7, [](const core::Json&) { return make<ActivityRuleLayer7>(); }},
    {5, [](const core::Json& entry) { return task_progress::createPage(entry); }},
    {9, [](const core::Json&) { return bind_gift::createPage(); }},
    {41001, [](const core::Json&) { return mystery_shop::createPage(); }},
};

}  // namespace

// Scans the same table as createPage, so the two agree on which types are known.
bool hasPage(int64_t type) {
    for (const PageKind& k : kKinds)
        if (k.type == type) return true;
    return false;
}

core::RefPtr<engine::Node> createPage(int64_t type, const core::Json& entry) {
    for (const PageKind& k : kKinds)
        if (k.type == type) return k.create(entry);
    // Callers must expect null for a type that is not in the table, such as 4.
    return nullptr;
}

// The comparison is with the JSON boolean, so a reply whose IsSuccess is 0 or the text "false" is
// not an error object.
bool isErrorObject(const core::Json& reply) {
    return reply.is_object() && core::member(reply, "IsSuccess") == core::Json(false);
}

void hideOwnEntry(engine::Node* page, int64_t activityId, const core::Json& reply) {
    EntryList* list = nullptr;
    // Starts at the parent and stops at the nearest ancestor that is an EntryList, which lets a
    // page reach the centre without knowing its class. A null page, or one not attached under such
    // a list, only gets the log line.
    for (engine::Node* n = page ? page->getParent() : nullptr; n && !list; n = n->getParent())
        list = dynamic_cast<EntryList*>(n);
    GC_WARN("activity {}: the server refuses it ({}){}", activityId, core::jsonText(core::member(reply, "Message")),
            list ? ", taken off the list" : "");
    if (list) list->hideEntry(activityId);
}

}  // namespace hall::activity

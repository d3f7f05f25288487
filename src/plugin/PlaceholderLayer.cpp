/*
 * Shows a small dialog carrying the name it was created with, and registers that dialog for listed
 * names that have no screen yet. The name travels as the first creation argument from create to
 * onCreate, which stores it before loading the layout, so every later log line can tell which
 * screen was asked for. The operations inherited from the screen interfaces only write a log line.
 */
#include "plugin/PlaceholderLayer.h"

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenRegistry.h"

namespace hall {

using engine::layout::seekWidget;

namespace {
// Screens the buttons open by name that no one has built yet.
constexpr const char* kPlaceholderScreens[] = {
    "ActivityLayer",     // the activity centre where the start-up has not registered it
};
}  // namespace

core::RefPtr<PlaceholderLayer> PlaceholderLayer::create(const std::string& screenName) {
    return DialogBase::create<PlaceholderLayer>(std::nullopt, {core::Value(screenName)});
}

void PlaceholderLayer::onCreate(const core::Args& args) {
    _screenName = core::arg(args, 0).toText();
    GC_LOG("placeholder screen {} opened", _screenName);
    auto root = loadLayout(kLayout);
    // The text and the button are looked up below bg_img and used without a null check, so a
    // changed layout must keep all three names.
    auto* bg = seekWidget<engine::Node>(root.get(), "bg_img");
    seekWidget<engine::ui::Text>(bg, "name_text")->setString(_screenName);
    seekWidget<engine::ui::Button>(bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
}

void PlaceholderLayer::showActivityLayer(int64_t activityId) {
    GC_LOG("placeholder screen {}: showActivityLayer({})", _screenName, activityId);
}
void PlaceholderLayer::showWithAward() { GC_LOG("placeholder screen {}: showWithAward", _screenName); }
void PlaceholderLayer::showPackagePage() { GC_LOG("placeholder screen {}: showPackagePage", _screenName); }
// The callback is dropped without being called, so a caller must not wait for a result from this
// dialog.
void PlaceholderLayer::setWechatShareInfo(const core::Json&, ResultCallback) {
    GC_LOG("placeholder screen {}: setWechatShareInfo", _screenName);
}
void PlaceholderLayer::setWCMomentsShareInfo(const core::Json&, ResultCallback) {
    GC_LOG("placeholder screen {}: setWCMomentsShareInfo", _screenName);
}
void PlaceholderLayer::setTipCallback(std::function<void()>) {
    GC_LOG("placeholder screen {}: setTipCallback", _screenName);
}

void registerPlaceholderScreens() {
    for (const char* name : kPlaceholderScreens) {
        // The check also makes a second call harmless, since the names added by the first call are
        // then found and skipped.
        if (screenRegistry().has(name)) continue;
        screenRegistry().add(name, [name] { return core::RefPtr<engine::Node>(PlaceholderLayer::create(name)); });
    }
}

}  // namespace hall

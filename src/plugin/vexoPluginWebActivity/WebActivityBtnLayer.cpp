#include "plugin/vexoPluginWebActivity/WebActivityBtnLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"
#include "runtime/AppDelegateBase.h"

namespace hall {

namespace {
// The extra activity's picture and page, when the setting is on and it has both.
bool completeEntry(std::string& image, std::string& url) {
    if (!theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_EXTRA_ACTIVITY)) return false;
    const core::Json& entry = theConfigMgr->getExtraActivityJson();
    image = core::jsonText(core::member(entry, "imgPath"));
    url = core::jsonText(core::member(entry, "url"));
    return !image.empty() && !url.empty();
}
}  // namespace

core::RefPtr<WebActivityBtnLayer> WebActivityBtnLayer::create() {
    auto button = core::make<WebActivityBtnLayer>();
    button->build("WebActivityLayer", kLayout, nullptr, [raw = button.get()] { raw->onWebActivityBtnClick(); });
    std::string image;
    if (completeEntry(image, button->_url)) {
        auto* ani = engine::layout::seekWidget<engine::Node>(button->root(), "btn_ani");
        engine::layout::seekWidget<engine::ui::ImageView>(ani, "img")->loadTexture(image);
        playOwnTimeline(ani, true);
    } else {
        button->_url.clear();
    }
    return button;
}

bool WebActivityBtnLayer::isShowBtn() { return !_url.empty(); }

void WebActivityBtnLayer::onWebActivityBtnClick() {
    if (_url.empty()) return;  // no tap action without a complete entry
    theAudioMgr->playClick();
    auto web = WebViewLayer::create();
    web->loadURL(runtime::theAppDelegateBase->replaceUrl(_url));
    showOnRunningScene(web);
}

}  // namespace hall

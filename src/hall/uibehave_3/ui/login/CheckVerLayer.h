#pragma once
// The version dialog: the versions of the app, the hall and its resources; a
// check with the web API for a newer app, and the update it offers. An update
// found once stays offered for the rest of the run (the data store's updateJson).
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class CheckVerLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/checkver_layer.csb";

    static core::RefPtr<CheckVerLayer> create() { return DialogBase::create<CheckVerLayer>(); }

    void onEnter() override;

    void checkBtnClick();
    // Android downloads the package through the app helper; other platforms
    // open its address in the browser (hall::AppUpdate: allowed https hosts,
    // the package's SHA-256).
    void updateBtnClick();
    // The handler of EVENT_CHECK_UPDATE: (success, reply).
    void onCheckUpdateCallback(bool ok, const core::Value& reply);

    // "App v..  Plaza v..  Res v..".
    static std::string versionLine();

protected:
    void onCreate(const core::Args& args) override;
    // "current_btn" and the back key: the click, then the pop-out.
    void onClose() override;

private:
    void showUpdateKnown();
    void showUpToDate();

    engine::Node* _bg = nullptr;
    engine::ui::Button* _checkBtn = nullptr;
    engine::ui::Button* _updateBtn = nullptr;
    engine::ui::Text* _tip = nullptr;
};

}  // namespace hall

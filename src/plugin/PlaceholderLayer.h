#pragma once
// The stand-in for a screen that a plug-in button opens and that is not built
// yet: a small dialog that names the screen, logs that it was opened (and any
// operation the button asks of it) and closes by its close button or the back
// key. Registered only under names nobody else registered, so a real screen
// registered under the same name, before or after, always wins.
#include <string>

#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"

namespace hall {

class PlaceholderLayer : public DialogBase,
                         public ActivityScreen,
                         public AwardPageScreen,
                         public PackagePageScreen,
                         public ShareInfoScreen,
                         public ContactScreen {
public:
    static constexpr const char* kLayout = "plugin/ui/placeholder_layer";

    static core::RefPtr<PlaceholderLayer> create(const std::string& screenName);
    const std::string& screenName() const { return _screenName; }

    void showActivityLayer(int64_t activityId) override;
    void showWithAward() override;
    void showPackagePage() override;
    void setWechatShareInfo(const core::Json& info, ResultCallback callback) override;
    void setWCMomentsShareInfo(const core::Json& info, ResultCallback callback) override;
    void setTipCallback(std::function<void()> callback) override;

protected:
    void onCreate(const core::Args& args) override;

private:
    std::string _screenName;
};

// The screens the plug-in buttons open that nobody builds yet: each name gets
// a placeholder unless a screen is registered under it already. Remove a name
// here once its screen is built.
void registerPlaceholderScreens();

}  // namespace hall

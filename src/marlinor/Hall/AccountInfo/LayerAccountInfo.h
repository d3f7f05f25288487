#pragma once
// The guest-account card: the generated account name and password, a button
// that saves the card as a picture (handed to the device's pictures, then
// removed from the app's folder) and one that binds a phone instead. Shown by
// the lobby scene by GuestCard's rule.
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/AccountInfo/GuestCard.h"

namespace marlinor {

class LayerAccountInfo : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/accountInfo/LayerAccountInfo.csb";
    static constexpr const char* kHandedOff =
        "账号图片已保存到相册。图片里有账号和密码，请妥善保管，不要发给他人，绑定手机后请及时删除";

    LayerAccountInfo(GuestCredentials credentials, core::RefPtr<runtime::Config> file)
        : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}), _credentials(std::move(credentials)), _file(std::move(file)) {}

    bool saving() const { return !_savingName.empty(); }
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void onBtnSave();
    void checkSaved();

    GuestCredentials _credentials;
    core::RefPtr<runtime::Config> _file;
    std::string _savingName;  // the picture being written
};

}  // namespace marlinor

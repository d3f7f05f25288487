#pragma once
// The lobby's mail dialog: a tab of system notices read from the shipped
// notice file (a notice's link opens only when it is https on an allowed
// host), and a tab of game mails from the web API with their time left,
// receive-all and delete-all. Every mail list sets the unread count in its
// three places: the saved per-user count, the data store's MailCount and the
// tips (the mail tab's and, through EVENT_UNREAD_LETTER_COUNT, the lobby's
// message button). A row opens the mail's detail (LayerMailDetail).
//
// Opened by the lobby's message button (`BtnMsg`, "LayerMail" of the lobby
// layers).
#include <optional>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "hall/uibehave_3/core/MailList.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class LayerMail : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/mail/layerMail.csb";
    static constexpr const char* kNoticeFile = "config/ActivityList.xml";
    static constexpr const char* kSelectedTab = "marlinor/hall/images/Mail/imgSelectedBtnBg.png";
    static constexpr const char* kNormalTab = "marlinor/hall/images/Mail/imgNomalBtnBg.png";
    static constexpr const char* kPopUpName = "message";
    static constexpr engine::Color3B kCaptionColor{255, 255, 255};
    static constexpr engine::Color3B kSelectedCaptionColor{255, 222, 80};
    static constexpr engine::Color3B kRed{255, 0, 0};

    static core::RefPtr<LayerMail> create() { return LayerBase::create<LayerMail>(); }
    LayerMail() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerMail"); }

    void onEnter() override;
    void onExit() override;
    void onLeftScene() override;

    enum class Tab { NOTICE, MAIL };
    void selectTab(Tab tab);
    const std::vector<hall::mail::Notice>& notices() const { return _notices; }
    std::optional<int64_t> selectedNotice() const { return _selectedNotice; }

protected:
    void initUI(const core::Args& args) override;

private:
    void initNoticeList();
    void selectNotice(size_t index);
    void onGoBtnClick();
    void requestMailList();
    void onMailList(bool ok, const core::Json& reply);
    void showMailRows(const std::vector<hall::mail::MailRow>& rows);
    void showNoMail();
    void onReceiveAll(bool ok, const core::Json& reply);
    void onDeleteAll(bool ok, const core::Json& reply);
    void showUnreadTip();

    engine::ui::ImageView* _tabNotice = nullptr;
    engine::ui::ImageView* _tabMail = nullptr;
    engine::Node* _mailTip = nullptr;
    engine::ui::Text* _mailTipNum = nullptr;
    engine::Node* _panelNotice = nullptr;
    engine::ui::ListView* _noticeList = nullptr;
    engine::ui::Widget* _btnGo = nullptr;
    engine::Node* _panelMail = nullptr;
    engine::ui::ListView* _mailList = nullptr;
    engine::ui::Widget* _btnAllReceive = nullptr;
    engine::ui::Widget* _btnAllDelete = nullptr;
    engine::Node* _imgNoMail = nullptr;
    core::RefPtr<engine::ui::Widget> _rowTemplate;
    std::vector<hall::mail::Notice> _notices;
    std::vector<engine::ui::Button*> _noticeEntries;
    std::optional<int64_t> _selectedNotice;  // the tag (Id) of the selected notice
    std::optional<size_t> _selectedIndex;
    bool _fromQueue = false;
};

}  // namespace marlinor

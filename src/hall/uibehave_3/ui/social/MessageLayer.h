#pragma once
// The hall's message dialog: the notice page (the shipped notice file, a list
// of titles and the chosen notice with its optional link) and the mail page
// (the user's mail from the web API with unread marks and time left, collect
// all and delete all; a tap on a mail opens its detail). It always opens on
// the mail page.
//
// Reached from: the message plug-in button ("MessageLayer" in the screen
// registry) and the daily pop-up queue's "message" entry (the same name);
// only a dialog the queue opened moves the queue on when it closes.
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/core/MailList.h"

namespace hall {

class MessageLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/message_layer";
    static constexpr const char* kNoticeFile = "config/ActivityList.xml";
    static constexpr const char* kPopUpName = "message";
    static constexpr const char* kReadBackground = "images/Mail3/youjianyidu.png";
    static constexpr const char* kReadFace = "images/Mail3/xitongtouxiang2.png";
    static constexpr engine::Color4B kRed{255, 0, 0, 255};

    static core::RefPtr<MessageLayer> create() { return DialogBase::create<MessageLayer>(); }

    enum class Page { NOTICE, MAIL };
    void onPageBtnClick(Page page);
    void requestNewMailList();

    void handleMailList(bool ok, const core::Json& reply);
    void handleReceiveAll(bool ok, const core::Json& reply);
    void handleDeleteAll(bool ok, const core::Json& reply);

    void onEnter() override;
    void onExit() override;
    void onLeftScene() override;

    const std::vector<mail::Notice>& notices() const { return _notices; }
    std::optional<int64_t> selectedNotice() const { return _selected; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void initSystemMsgList();
    void selectNotice(size_t index);
    void onNoticeLinkClick();
    void showMailRows(const std::vector<mail::MailRow>& rows);
    void showNoMail();

    engine::Node* _bg = nullptr;
    engine::Node* _noticePanel = nullptr;
    engine::Node* _mailPanel = nullptr;
    engine::Node* _noticeMarker = nullptr;
    engine::Node* _mailMarker = nullptr;
    engine::ui::ListView* _noticeList = nullptr;
    engine::ui::ScrollView* _mailList = nullptr;
    engine::Node* _noMail = nullptr;
    engine::Node* _mailButtons = nullptr;
    engine::ui::Button* _goBtn = nullptr;
    core::RefPtr<engine::ui::Widget> _noticeTemplate;
    core::RefPtr<engine::ui::Widget> _rowTemplate;
    std::vector<mail::Notice> _notices;
    std::vector<engine::ui::Button*> _noticeEntries;
    std::optional<int64_t> _selected;
    std::optional<size_t> _selectedIndex;
    // Whether the daily pop-up queue opened this dialog.
    bool _fromQueue = false;
};

}  // namespace hall

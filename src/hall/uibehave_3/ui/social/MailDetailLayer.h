#pragma once
// One mail of the mail page: its title, time and whole text, and its
// attachment as a row of reward cells. Opening an unread mail marks it read;
// the button collects an uncollected attachment (one request at a time) and
// shows the rewards in the hall's reward pop-up, else closes the dialog.
//
// Reached from: a tap on a mail row of the message dialog (MessageLayer).
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class MailDetailLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/mail_detail_layer";
    static constexpr const char* kCollectLabel = "images/Mail3/lingquzi.png";
    static constexpr const char* kOkLabel = "images/Common3/ok.png";
    static constexpr double kTallerText = 100;

    // new(nothing, mail record): an empty record when none is given.
    static core::RefPtr<MailDetailLayer> create(const core::Json& mail) {
        return DialogBase::create<MailDetailLayer>(std::nullopt, {core::Value(mail)});
    }

    void onEnter() override;
    void onExit() override;

    void onReceiveBtnClick();
    void handleMailIdReceive(bool ok, const core::Json& reply);
    void handleReceiveReward();
    void onAttachmentInfoClick(int64_t itemId, engine::Node* cell);

    bool collected() const { return _collected; }
    bool collecting() const { return _collecting; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void initAttachmentList();

    core::Json _mail;
    RewardList _rewards;
    engine::Node* _bg = nullptr;
    engine::ui::Button* _button = nullptr;
    engine::ui::ImageView* _buttonLabel = nullptr;
    engine::ui::ScrollView* _cells = nullptr;
    engine::Node* _textArea = nullptr;
    engine::Node* _infoPanel = nullptr;
    core::RefPtr<engine::ui::Widget> _cellTemplate;
    bool _collected = false;
    // A collect request is under way: the button sends no second one.
    bool _collecting = false;
    // This dialog showed the reward pop-up whose dismissal marks the mail collected.
    bool _ownRewardPopUp = false;
    bool _info = false;
    bool _textAreaGrown = false;
};

}  // namespace hall

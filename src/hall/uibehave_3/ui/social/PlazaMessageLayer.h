#pragma once
// The horn dialog: the recent broadcasts meant for the scroller, the horns
// the user holds, and a broadcast of the player's own for one horn (item 2).
// The plaza takes the horn and reports the new count as an item update; a
// broadcast it refuses brings no answer, so the dialog stops waiting after a
// time-out and lets the same text be sent again.
//
// Reached from: the marquee (TrumpetLayer: its edit button or a tap on its
// message area), and by name ("PlazaMessageLayer") for the backpack's horn.
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class PlazaMessageLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/plaza_message_layer";
    static constexpr const char* kPage = "plaza_message_layer";
    static constexpr int kMaxCharacters = 90;
    static constexpr int kSendTimeoutTag = 0x4f31;

    static core::RefPtr<PlazaMessageLayer> create() { return DialogBase::create<PlazaMessageLayer>(); }

    void onEnter() override;

    void handlePlazaMessage(int64_t msgType, int64_t msgFlag, const std::string& text);
    void handleItemUpdate(int64_t itemId);
    void onSendOutBtnClick();
    void onBuyHornBtnClick();

    // What the rows show, oldest first.
    std::vector<std::string> rowTexts() const;
    engine::ui::EditBox* editBox() const { return _edit.get(); }
    bool isWaiting() const;

protected:
    void onCreate(const core::Args& args) override;
    void onEnterTransitionFinish() override;
    void onClose() override;

private:
    void initMessageLogList();
    void insertItem(int64_t msgType, const std::string& text);
    void setHornLabel();
    void send(const std::string& text);
    void stopWaiting();

    engine::Node* _bg = nullptr;
    engine::Node* _messagePanel = nullptr;
    engine::ui::TextAtlas* _hornCount = nullptr;
    engine::ui::Text* _measure = nullptr;
    engine::ui::Text* _textCount = nullptr;
    engine::ui::ListView* _list = nullptr;
    core::RefPtr<engine::ui::Widget> _rowTemplate;
    core::RefPtr<engine::ui::EditBox> _edit;
    std::vector<std::string> _shownSystemTexts;
    std::optional<std::string> _lastSent;
};

}  // namespace hall

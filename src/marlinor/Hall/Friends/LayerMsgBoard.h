#pragma once
// The message board of one user. The player's own board lists what others
// left for the player (mails of type 3 on the micro-service, kept on this
// device before they are deleted on the server, their senders' names and
// faces looked up by id); a friend's board lists what the player left for
// that friend this session and leaves another, with a send cooldown.
// Opened from the friends layer's message-board button (own board, with a
// callback run when it closes) and from each friend row's message button.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Value.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/Friends/FriendModels.h"

namespace engine::ui {
class EditBox;
class ListView;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class LobbyCallback;

class LayerMsgBoard : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerMsgBoard.csb";
    static constexpr int64_t kBoardMailType = 3;
    LayerMsgBoard() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerMsgBoard"); }
    void onEnter() override;
    void onExit() override;
    // The device's copy of the received messages: "ContactBoard" and the user id.
    static std::string keptKey();
    bool isOwnBoard() const { return _own; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;
    void onHideEnd() override;

private:
    void onMailList(bool ok, const core::Json& data);
    void searchSenders();
    void onSearchAnswer(const core::Json& result);
    void showOwnList();
    void showFriendList();
    void onSend();
    void onMessageLeft(const std::string& text);
    void onFriendMail(bool ok, const core::Json& reply);
    core::Json& received();
    core::Json& leftForFriend();
    int64_t limit() const;

    int64_t _userId = 0;
    std::string _nickname;
    bool _own = false;
    core::RefPtr<LobbyCallback> _callback;
    core::RefPtr<engine::ui::Widget> _rowModel;
    engine::ui::ListView* _list = nullptr;
    engine::ui::EditBox* _input = nullptr;
    friends::SendCooldown _cooldown;
    std::vector<int64_t> _searching;  // senders asked for and not yet answered
};

}  // namespace marlinor

#pragma once
// The card of one user: face, nickname, id and motto. The player's own card
// edits the motto and changes the nickname; another user's card adds the
// user as a friend or, for a friend, deletes them; every card copies the id.
// Opened from the friends layer's rows and own-info button, the first-open
// recommendations and the message board's senders, with the user in any of
// its shapes (FriendUser) and an optional callback run when the card sends a
// friend request.
#include <functional>

#include "core/Value.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/Friends/FriendUser.h"

namespace engine::ui {
class EditBox;
}

namespace marlinor {

class LobbyCallback;

class LayerUserInfo : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerUserInfo.csb";
    static constexpr int64_t kWindowsWeChatPlatform = 1014;
    LayerUserInfo() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerUserInfo"); }
    // The card of a user on the running scene, shown; onAdd runs when it sends a friend request.
    static void open(const core::Value& user, std::function<void()> onAdd = {});
    void onEnter() override;
    const friends::FriendUser& user() const { return _user; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void showButtons();
    void onAddFriend();
    void onDeleteFriend();
    void onRename();
    static bool isWeChatUser();

    friends::FriendUser _user;
    core::RefPtr<LobbyCallback> _onAdd;
    engine::ui::EditBox* _mottoBox = nullptr;
    std::string _keptMotto;
};

}  // namespace marlinor

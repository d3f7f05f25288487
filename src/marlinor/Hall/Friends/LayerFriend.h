#pragma once
// The fishing lobby's friends screen: the player's panel (face, name, VIP,
// friend count, wealth and V币), the message-board and friend-task buttons,
// and three pages: the friend list (sort by login time or noble level, clear
// friends away for days), the finder (search by id or nickname, five
// recommended players, add one or all, another batch) and the applications
// (agree, refuse, agree all, refuse all).
//
// Reached from the lobby's friend button (BtnFriend, tag 1 on the running
// scene, with a callback that shows the button's dot again) and from the
// daily pop-up queue. A player's first open shows LayerFirstRecFriends above it.
#include <optional>
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/Friends/FriendModels.h"
#include "marlinor/Hall/NodeAmount.h"

namespace engine {
class Node;
namespace ui {
class Button;
class EditBox;
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace marlinor {

class LobbyCallback;

class LayerFriend : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerFriend.csb";
    static constexpr const char* kImages = "marlinor/hall/images/Friends/LayerFriend/";
    static constexpr int kPageFriends = 1, kPageFind = 2, kPageApply = 3;
    static constexpr int kRecommendLimit = 6;
    static constexpr int kRecommendRows = 5;
    static constexpr int kBoardMailType = 3;
    static constexpr double kHeadingAlone = 445, kHeadingWithResult = 368;

    LayerFriend() : LayerBase({kCsbFile, {0, 0, 0, 0}, false}) { setName("LayerFriend"); }
    // "Contact" followed by the user id: 1 once the player opened the screen.
    static std::string firstOpenKey();

    void show() override;
    void hide() override;
    void onEnter() override;
    void onExit() override;

    int selectedPage() const { return _page; }
    const friends::SortWay& sortWay() const { return _sort; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    engine::Node* seek(const char* name) const;
    engine::ui::Button* button(const char* name) const;
    void registerHandlers();
    void setVipInfo();
    void initMyselfInfo();
    void initNewTipImg();
    void queryUserInfo();
    void checkIsFirstOpen();
    int64_t getMyFriendNum() const;
    int64_t friendLimit() const;
    int64_t applyLimit() const;
    friends::Contacts contacts() const;

    void selectPage(int page);
    void commonPageSteps(int page);
    void onClickMyFriends();
    void onClickFindFriends();
    void onClickApplyFriends();
    void bindActions(std::function<void()> first, std::function<void()> second);

    // Friend list.
    void initMyFriends();
    void onRemoveFriend(int64_t id, const std::string& nickname);
    void onClickClearFriends();
    void handleClearMyFriends(int64_t days);
    void showSortPanel();
    void onSortPressed(bool byLogin);
    void bindTipImgWithSelectWay();

    // Finder.
    void setSysRecommendFriends(bool ok, const core::Json& answer);
    void setSysRecommendNum(int rows);
    void onClickSeachFriend();
    void onHandleSearch(const core::Value& result);
    void onAddAllSysRec();
    void onChangeBatch();
    void setResultShown(bool shown);

    // Applications.
    void initApplyFriends(bool reversed = false);
    void onBtnYesOrNoClicked(int64_t userId, bool agree);
    void onClickAllAgree();
    void onClickAllDelete();
    void onContactReceiveApply();
    void showNoApplications();
    friends::ApplicationQueue queue();

    void onOpenUserInfo(const core::Value& user, std::function<void()> onAdd = {});
    void onOpMsgBoard(const core::Value& user, bool own);
    void onOpenFriendMission();

    core::RefPtr<LobbyCallback> _callBack;
    int _page = 0;
    friends::SortWay _sort;
    std::optional<NodeAmount> _wealth, _gold;
    core::RefPtr<engine::ui::Widget> _friendItem, _recItem, _applyItem;
    engine::ui::ListView* _listFriends = nullptr;
    engine::ui::ListView* _listApply = nullptr;
    engine::ui::ListView* _listRecommend = nullptr;
    engine::ui::EditBox* _searchBox = nullptr;
    int64_t _searchUserId = 0;
    std::string _searchUserMotto;
    int64_t _curApplyCount = 0;
    std::function<void()> _action1, _action2;
};

}  // namespace marlinor

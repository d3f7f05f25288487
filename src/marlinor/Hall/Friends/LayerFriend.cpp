/*
 * Runs the friends screen: one layer with three pages (friends, finder, applications) that share
 * two action buttons and a sort panel. A page change goes through selectPage; the page's method
 * calls commonPageSteps, shows its own list and binds what the two buttons do. Server answers and
 * contact changes arrive as events registered on entry, and their handlers rebuild rows from
 * templates cloned in initUI. Friends are read from theMyself, while applications and recommended
 * users are kept in theHallDataMgr, outside the layer.
 */
#include "marlinor/Hall/Friends/LayerFriend.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Text.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/VipConfig.h"
#include "marlinor/Hall/Friends/FriendUser.h"
#include "marlinor/Hall/Friends/LayerAddFriend.h"
#include "marlinor/Hall/Friends/LayerClearFriends.h"
#include "marlinor/Hall/Friends/LayerFirstRecFriends.h"
#include "marlinor/Hall/Friends/LayerFriendInfo.h"
#include "marlinor/Hall/Friends/LayerMsgBoard.h"
#include "marlinor/Hall/Friends/LayerUserInfo.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;
namespace CS = hall::ClientString;
using friends::FriendUser;

namespace {

// The search kind sent along with the text: digits alone are looked up as an id, other text as a
// nickname.
constexpr int kSearchById = 1, kSearchByNickname = 2;
// Answer codes for SendAddFriendAnswer. Zero is the accepting one, so the value must not be read
// as a yes/no flag.
constexpr int kAgreed = 0, kRefused = 1;

void toast(std::string_view text) { hall::screenServices().toast(std::string(text)); }

void setText(Node* root, const char* name, const std::string& text) {
    Utility::setLabelText(Utility::seekChildByName(root, name), text);
}

void setFace(Node* root, const char* name, int64_t customFace, int64_t faceId) {
    Utility::seekChildByName<ui::ImageView>(root, name)->loadTexture(
        runtime::theAppDelegateBase->loadFace(customFace, faceId));
}

// Makes the pointer hold a JSON array and returns a reference into it. A null pointer gets a fresh
// array and a value of another type is overwritten, so callers can change the shared list in place
// without checking it first.
core::Json& listOf(hall::JsonPtr& p) {
    if (!p) p = std::make_shared<core::Json>(core::Json::array());
    if (!p->is_array()) *p = core::Json::array();
    return *p;
}

// Empty text does not count as digits, and neither does a sign: "-5" is treated as a nickname.
bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Opened on the running scene, above this layer.
template <class T>
T* openOnScene(const core::Args& args) {
    auto layer = LayerBase::create<T>(args);
    // The scene has to take the layer as its child before the local reference ends, because a raw
    // pointer is returned.
    Director::getInstance()->getRunningScene()->addChild(layer.get());
    layer->show();
    return layer.get();
}

}  // namespace

// The key carries the player's id, so each account on a device has its own first opening. Id 42
// gives "Contact42".
std::string LayerFriend::firstOpenKey() { return "Contact" + std::to_string(runtime::theMyself->GetId()); }

Node* LayerFriend::seek(const char* name) const { return Utility::seekChildByName(_rootNode.get(), name); }
ui::Button* LayerFriend::button(const char* name) const {
    return Utility::seekChildByName<ui::Button>(_rootNode.get(), name);
}

int64_t LayerFriend::getMyFriendNum() const { return static_cast<int64_t>(runtime::theMyself->GetContacts().size()); }
// Both limits fall back to 100 when the configuration holds no value.
int64_t LayerFriend::friendLimit() const { return hall::theConfigMgr->_contactMaxCount.value_or(100); }
int64_t LayerFriend::applyLimit() const { return hall::theConfigMgr->_contactMaxApplyCount.value_or(100); }

// Puts the contacts from the id-keyed map into a list of their own, which can then be sorted or
// filtered without touching the live map.
friends::Contacts LayerFriend::contacts() const {
    friends::Contacts out;
    for (const auto& [id, c] : runtime::theMyself->GetContacts()) out.push_back(c);
    return out;
}

// Builds a short-lived queue over three lists kept by theHallDataMgr. listOf turns each into an
// array first, so after this call verifyContacts is not null, which onBtnYesOrNoClicked relies on.
friends::ApplicationQueue LayerFriend::queue() {
    auto* data = hall::theHallDataMgr;
    return friends::ApplicationQueue(listOf(data->verifyContacts), listOf(data->expVerifyContacts),
                                     listOf(data->contactRepeatApply), applyLimit());
}

// ---- creation ----

void LayerFriend::initData(const core::Args& args) {
    // The callback is optional. Without one _callBack stays as it was, and onExit tests it before
    // calling.
    if (auto* cb = core::arg(args, 0).as<LobbyCallback>()) _callBack = cb;
}

void LayerFriend::initUI(const core::Args&) {
    // The two amount displays have to exist before queryUserInfo or the user update handler writes
    // to them.
    _wealth.emplace(seek("nodeWealth"));
    _gold.emplace(seek("nodeGold"));
    _listFriends = Utility::seekChildByName<ui::ListView>(_rootNode.get(), "listFriends");
    _listApply = Utility::seekChildByName<ui::ListView>(_rootNode.get(), "listApply");
    _listRecommend = Utility::seekChildByName<ui::ListView>(_rootNode.get(), "listRecommend");
    // The sample rows become templates kept for the layer's life.
    _friendItem = _listFriends->getItem(0)->clone();
    _applyItem = _listApply->getItem(0)->clone();
    _recItem = _listRecommend->getItem(0)->clone();
    // Cleared only after the three samples have been cloned; getItem(0) above needs them in place.
    _listFriends->removeAllItems();
    _listApply->removeAllItems();
    _listRecommend->removeAllItems();

    auto* field = Utility::seekChildByName<ui::TextField>(_rootNode.get(), "textFieldSearch");
    _searchBox = Utility::replaceTextFieldByEditBox(field, 50, static_cast<int>(ui::EditBox::InputMode::SINGLE_LINE),
                                                    static_cast<int>(ui::EditBox::InputFlag::INITIAL_CAPS_WORD));
    _searchBox->setName("editSearch");
    // The phone keyboard starts on an empty box (iOS moves the content up instead; no iOS build here).
    _searchBox->registerScriptEditBoxHandler([](const std::string& event, ui::EditBox* box) {
        if (event == "began") box->setText("");
    });
    setVipInfo();

    auto shop = [](int page) {
        GameSoundMgr::playEffect(Utility::kClickSound);
        runLobbyAction(kShowShopPage, {page});
    };
    button("btnAddWealth")->addClickEventListener([shop](core::Ref*) { shop(2); });
    button("btnAddGold")->addClickEventListener([shop](core::Ref*) { shop(1); });
    button("btnMyInfo")->addClickEventListener([this](core::Ref*) { onOpenUserInfo(core::Value(runtime::theMyself)); });
    button("btnMsgBoard")->addClickEventListener([this](core::Ref*) { onOpMsgBoard(core::Value(runtime::theMyself), true); });
    button("btnFriendTask")->addClickEventListener([this](core::Ref*) { onOpenFriendMission(); });
    button("btn_myFriends")->addClickEventListener([this](core::Ref*) { selectPage(kPageFriends); });
    button("btn_findFriends")->addClickEventListener([this](core::Ref*) { selectPage(kPageFind); });
    button("btn_applyFriends")->addClickEventListener([this](core::Ref*) { selectPage(kPageApply); });
    // The two action buttons are wired once and call whatever the current page has bound. A page
    // change swaps the bound functions and leaves the listeners alone.
    button("btn_1")->addClickEventListener([this](core::Ref*) {
        if (_action1) _action1();
    });
    button("btn_2")->addClickEventListener([this](core::Ref*) {
        if (_action2) _action2();
    });
    button("btnSortWay")->addClickEventListener([this](core::Ref*) { showSortPanel(); });
    button("btn_loadSelect")->addClickEventListener([this](core::Ref*) { onSortPressed(true); });
    button("btn_nobleSelect")->addClickEventListener([this](core::Ref*) { onSortPressed(false); });
    button("btnSearch")->addClickEventListener([this](core::Ref*) { onClickSeachFriend(); });
}

// Shows the player's points against what the next level needs. At level 3 with 500 points, and
// 2000 needed for level 4, the text reads "500/2000" and the bar stands at 25 percent. Without a
// table an empty object stands in and the lookups run on that.
void LayerFriend::setVipInfo() {
    const auto vip = Utility::getSelfVipInfo();
    auto table = theSunvaleConfig ? theSunvaleConfig->VipConfig() : nullptr;
    const core::Json empty = core::Json::object();
    const core::Json& rows = table ? *table : empty;
    const int64_t top = VipConfig::length(rows);
    // The next level is held between 1 and 10, so a player at level 10 is measured against level
    // 10 again. The row lookup below also caps it at the table's length.
    const int64_t next = std::clamp<int64_t>(vip.level + 1, 1, 10);
    const core::Json* lastRow = VipConfig::row(rows, top);
    // Points above the last row's need are cut to it, so the text does not run past the final
    // goal. Without a last row the points are their own cap.
    const int64_t cap = lastRow ? core::jsonInt(core::member(*lastRow, "needExp")) : vip.point;
    const int64_t shown = std::min(vip.point, cap);
    const core::Json* nextRow = VipConfig::row(rows, std::min(next, top));
    const int64_t need = nextRow ? core::jsonInt(core::member(*nextRow, "needExp")) : 0;
    // A need of 0, as when no row is found, gives a full bar and keeps the division from running.
    Utility::seekChildByName<ui::LoadingBar>(_rootNode.get(), "barVip")
        ->setPercent(need > 0 ? static_cast<double>(shown) * 100.0 / static_cast<double>(need) : 100);
    setText(_rootNode.get(), "textVipNum", std::to_string(shown) + "/" + std::to_string(need));
    setText(_rootNode.get(), "textVipLevel", "贵族" + std::to_string(vip.level));
}

// Sets the final visibility, opacity and scale directly, with no transition in between.
void LayerFriend::show() {
    setVisible(true);
    setOpacity(kShownOpacity);
    _rootNode->setScale(1);
}

void LayerFriend::hide() {
    // The queue's notice may let go of the queue that holds this dialog.
    core::RefPtr<LayerFriend> keep(this);
    if (isPopoutLayer()) onShowPopout();
    removeFromParent();
}

// ---- enter and exit ----

void LayerFriend::onEnter() {
    LayerBase::onEnter();
    // Handlers go in before the mail request and the page choice, as both lead to answers that
    // come back as events.
    registerHandlers();
    theSunvaleMicroServiceApi->requestMailListDetail(kBoardMailType);
    // With no friend or just one the finder opens first; from two friends on it is the friend
    // list.
    selectPage(getMyFriendNum() > 1 ? kPageFriends : kPageFind);
    initNewTipImg();
    initMyselfInfo();
    // Comes after the page choice, so the greeting opens over a page that is already set up.
    checkIsFirstOpen();
    queryUserInfo();
}

void LayerFriend::onExit() {
    // The three marks are read first, while the layer's nodes are still in use. One mark still lit
    // means something was left unseen, and only then is the opener's callback run.
    const bool tips = seek("imgApplyTip")->isVisible() || seek("imgMsgTip")->isVisible() || seek("imgTaskTip")->isVisible();
    if (tips && _callBack) (*_callBack)();
    theSunvaleMicroServiceApi->removeEventHandler(this);
    LayerBase::onExit();
}

// Each handler is registered with this layer as its owner. Arguments are read by position, several
// with a fallback that counts as a failure when the argument is missing.
void LayerFriend::registerHandlers() {
    auto on = [this](int id, std::function<void(const core::Args&)> fn) { Utility::registerHallEvent(id, this, std::move(fn)); };
    on(E::EVENT_USER_UPDATE, [this](const core::Args&) {
        auto* me = runtime::theMyself;
        // Only the fields flagged as changed are redrawn, since one event serves every kind of
        // user update.
        if (me->IsFieldUpdate(runtime::USER_FIELD_WEALTH)) _wealth->setAmount(me->GetWealth());
        if (me->IsFieldUpdate(runtime::USER_FIELD_GOLD)) _gold->setAmount(me->GetGold());
        if (me->IsFieldUpdate(runtime::USER_FIELD_NICKNAME))
            setText(_rootNode.get(), "textMyName",
                    hall::theGameClientLibUtil->getShortName(friends::withoutReturns(me->GetNickname()), 12, 12).value_or(""));
    });
    on(E::EVENT_MODIFY_NICKNAME, [this](const core::Args& v) {
        // Zero is success. A missing result reads as -1, and the name on screen then stays as it
        // is.
        if (core::arg(v, 0).toInt(-1) == 0)
            setText(_rootNode.get(), "textMyName", friends::withoutReturns(runtime::theMyself->GetNickname()));
    });
    on(E::EVENT_UNREAD_LETTER_COUNT, [this](const core::Args&) {
        seek("imgMsgTip")->setVisible(true);
        // Passes the news on as a board event, so that a listening message board can react as
        // well.
        Utility::triggerHallEvent(E::EVENT_UPDATE_MSG_BOARD);
    });
    on(E::EVENT_QUEST_UPDATE_PROGRESS, [this](const core::Args& v) {
        auto* quest = core::arg(v, 0).as<runtime::Quest>();
        if (!quest) return;
        const int64_t category = quest->GetCategoryId().toInt(0);
        // This handler only lights the mark. It goes out when the player opens the tasks, or when
        // initNewTipImg works it out again on entry.
        if (category == NeritServiceString::QuestCategoryDefine::QUEST_CATEGORY_FRIEND && quest->GetStatus() == 2 && !quest->IsRewarded())
            seek("imgTaskTip")->setVisible(true);
    });
    // Serves both contact updates and removals. The count changes on whichever page is open, but
    // the rows are rebuilt only while the friend list is showing. That goes through selectPage,
    // which also closes the sort panel.
    auto contactsChanged = [this](const core::Args&) {
        setText(_rootNode.get(), "textFriendNum", std::to_string(getMyFriendNum()));
        if (_page == kPageFriends) selectPage(kPageFriends);
    };
    on(E::EVENT_CONTACT_USER_UPDATE, contactsChanged);
    on(E::EVENT_CONTACT_USER_REMOVE, contactsChanged);
    on(E::EVENT_GET_CLEAR_FRIENDS_DAYS, [this](const core::Args& v) { handleClearMyFriends(core::arg(v, 0).toInt()); });
    on(E::EVENT_CONTACT_USER_VERIFY, [this](const core::Args&) { onContactReceiveApply(); });
    on(E::EVENT_USER_SEARCH_USER, [this](const core::Args& v) { onHandleSearch(core::arg(v, 0)); });
    on(E::EVENT_ADD_FRIEND_RESULT, [](const core::Args& v) {
        switch (core::arg(v, 0).toInt(-1)) {
            // A full request list and a pending check both get the text for a sent application, so
            // the player sees no error. Codes not listed here pass silently.
            case runtime::ADD_FRIEND_ERR_REQ_FULL:
            case runtime::ADD_FRIEND_ERR_VERIFING: toast(CS::STRING_SEND_APPLY_TO_CONTACT); break;
            case runtime::ADD_FRIEND_ERR_CONTACT_FULL: toast(CS::STRING_CONTACT_OTHER_CONTACT_FULL); break;
            case runtime::ADD_FRIEND_ERR_FULL: toast(CS::STRING_CONTACT_HAVE_MAX_FRIENDS_NUM); break;
            default: break;
        }
    });
    theSunvaleMicroServiceApi->registerEventHandler(
        SunvaleMicroServiceApi::EVENT_MAIL_LIST_DETAIL, this, [this](const core::Args& v) {
            // The waiting layer goes away for a failed answer too. The mark is lit only on success
            // with a count other than zero, and an empty mailbox does not put it out.
            runtime::WaitingLayer::show(false);
            const core::Json& data = core::arg(v, 1).json();
            if (core::arg(v, 0).toBool() && core::jsonInt(core::member(data, "total_count")) != 0)
                seek("imgMsgTip")->setVisible(true);
        });
    theSunvaleMicroServiceApi->registerEventHandler(
        SunvaleMicroServiceApi::EVENT_GET_SYS_RECOMMEND_LIST, this,
        [this](const core::Args& v) { setSysRecommendFriends(core::arg(v, 0).toBool(), core::arg(v, 1).json()); });
}

// Sets the task and application marks from data already held, without a request. The message mark
// is not touched here; it depends on the mail answer asked for in onEnter.
void LayerFriend::initNewTipImg() {
    bool taskDone = false;
    auto* me = runtime::theMyself;
    const core::Json& heads = core::member(hall::theConfigMgr->getNewContactJson(), "QuestId");
    if (heads.is_array() && me->hasQuests()) {
        std::vector<int64_t> first;
        for (const auto& id : heads) first.push_back(core::jsonInt(id));
        const auto& quests = me->GetQuests();
        // The configured ids are matched against the player's quests by the client logic, and no
        // result counts as an empty list. The mark needs a quest that is complete and whose reward
        // has not been taken.
        for (int64_t id : hall::theVexoClientLogic->getContactQuestIds(first, quests).value_or(std::vector<int64_t>{})) {
            auto it = quests.find(id);
            if (it != quests.end() && it->second->IsComplete() && !it->second->IsRewarded()) taskDone = true;
        }
    }
    seek("imgTaskTip")->setVisible(taskDone);
    const auto& pending = hall::theHallDataMgr->verifyContacts;
    // A missing list, a value that is not an array and an empty array all mean no pending
    // applications.
    seek("imgApplyTip")->setVisible(pending && pending->is_array() && !pending->empty());
}

void LayerFriend::initMyselfInfo() {
    auto* me = runtime::theMyself;
    setText(_rootNode.get(), "textFriendNum", std::to_string(getMyFriendNum()));
    setText(_rootNode.get(), "textMyName", friends::rowName(me->GetNickname()));
    setFace(_rootNode.get(), "imgMyFace", me->GetCustomFace(), me->GetFaceId());
    setText(_rootNode.get(), "textFriendMax", "/" + std::to_string(friendLimit()));
}

void LayerFriend::checkIsFirstOpen() {
    auto* storage = UserDefault::getInstance();
    // A key that was never written reads as 0 and means a first opening.
    if (storage->getIntegerForKey(firstOpenKey(), 0) != 0) return;
    // Written before the greeting opens, so it is not shown again even if the player closes it
    // without choosing anything.
    storage->setIntegerForKey(firstOpenKey(), 1);
    openOnScene<LayerFirstRecFriends>({});
}

// Fills the two amounts from the values theMyself already holds; nothing is sent. Later changes
// come through the user update event.
void LayerFriend::queryUserInfo() {
    _wealth->setAmount(runtime::theMyself->GetWealth());
    _gold->setAmount(runtime::theMyself->GetGold());
}

// ---- pages ----

void LayerFriend::selectPage(int page) {
    // Any number other than the friends and finder pages leads to the applications.
    switch (page) {
        case kPageFriends: onClickMyFriends(); break;
        case kPageFind: onClickFindFriends(); break;
        default: onClickApplyFriends(); break;
    }
}

void LayerFriend::commonPageSteps(int page) {
    // Indexed by page number, so the order must match the page constants. Entry 0 stands for no
    // page chosen yet. The names serve both as node names and as the start of image names, such as
    // "btn_findFriends_1.png".
    static const char* names[] = {"", "btn_myFriends", "btn_findFriends", "btn_applyFriends"};
    // The old page's button is enabled before the new one's is disabled. When the same page is
    // chosen again, as after a contact change, both are one button, and the other order would
    // leave it enabled.
    if (_page) button(names[_page])->setEnabled(true);
    button(names[page])->setEnabled(false);
    _page = page;
    seek("panelSort")->setVisible(false);
    auto* first = button("btn_1");
    auto* second = button("btn_2");
    first->setVisible(true);
    // The friend list has a single action, so the second button is hidden there.
    second->setVisible(page != kPageFriends);
    first->loadTextureNormal(std::string(kImages) + names[page] + "_1.png");
    second->loadTextureNormal(std::string(kImages) + names[page] + "_2.png");
}

// Replaces both actions at once, so nothing bound by the page before remains. An empty function
// makes its button do nothing.
void LayerFriend::bindActions(std::function<void()> first, std::function<void()> second) {
    _action1 = std::move(first);
    _action2 = std::move(second);
}

void LayerFriend::onClickMyFriends() {
    commonPageSteps(kPageFriends);
    auto* title = Utility::seekChildByName<ui::ImageView>(_rootNode.get(), "imgTitle");
    title->setVisible(true);
    title->loadTexture("marlinor/hall/images/Friends/myFriends/imgFriendList.png");
    _listApply->setVisible(false);
    seek("panelRecommend")->setVisible(false);
    _listFriends->setVisible(true);
    bindActions([this] { onClickClearFriends(); }, {});
    initMyFriends();
}

// Rebuilds the whole friend list in the current sort order, then sets the count and the empty
// picture from the number of rows made.
void LayerFriend::initMyFriends() {
    auto* empty = Utility::seekChildByName<ui::ImageView>(_rootNode.get(), "imgEmptyTip");
    empty->setVisible(false);
    _listFriends->removeAllItems();
    auto& left = hall::theHallDataMgr->contactMsgForOther;
    // The rows below add keys to this store, so it has to be an object before the loop starts.
    if (!left || !left->is_object()) left = std::make_shared<core::Json>(core::Json::object());
    // Read once, so the offline times of all rows are measured from the same moment.
    const int64_t now = runtime::thePlazaSession->GetServerTime();
    int rows = 0;
    for (const auto& c : friends::findSelectWay(contacts(), _sort.mode())) {
        auto row = _friendItem->clone();
        Node* r = row.get();
        setText(r, "textName", friends::rowName(c->GetNickname()));
        setFace(r, "imgFace", c->GetCustomFace(), c->GetFaceId());
        setText(r, "textNoble", "贵族" + std::to_string(c->GetAristocratLevel()));
        setText(r, "textMotto", friends::rowMotto(c->GetSignature()));
        Utility::seekChildByName(r, "textOnline")->setVisible(c->IsOnLine());
        Utility::seekChildByName(r, "textOffline")->setVisible(!c->IsOnLine());
        if (!c->IsOnLine()) setText(r, "textOffline", friends::getLeaveTime(now, c->GetLogoutTime()));
        const int64_t id = c->GetId();
        const std::string idText = std::to_string(id);
        // The click handlers hold their own reference, which keeps the contact alive even after it
        // has left the contact map.
        core::RefPtr<runtime::Contact> contact = c;
        row->setName("friendItem_" + idText);
        row->setTouchEnabled(true);
        row->addClickEventListener([this, contact](core::Ref*) { onOpenUserInfo(core::Value(contact)); });
        // The face opens the friend's gift card.
        auto* face = Utility::seekChildByName<ui::ImageView>(r, "imgFace");
        // From here on the node no longer answers to "imgFace", so the picture had to be set
        // before the renaming. The id in the name tells the rows apart.
        face->setName("imgFace_" + idText);
        face->addClickEventListener([contact](core::Ref*) { openOnScene<LayerFriendInfo>({core::Value(contact)}); });
        auto* del = Utility::seekChildByName<ui::Button>(r, "btnDelete");
        del->setName("btnDelete_" + idText);
        del->addClickEventListener([this, id, name = c->GetNickname()](core::Ref*) { onRemoveFriend(id, name); });
        auto* msg = Utility::seekChildByName<ui::Button>(r, "btnMessage");
        msg->setName("btnMessage_" + idText);
        msg->addClickEventListener([this, contact](core::Ref*) { onOpMsgBoard(core::Value(contact), false); });
        // Only a friend without an entry gets an empty one; messages already stored are kept.
        if (!left->contains(idText)) (*left)[idText] = core::Json::array();
        _listFriends->pushBackCustomItem(row);
        ++rows;
    }
    setText(_rootNode.get(), "textFriendNum", std::to_string(rows));
    if (rows == 0) {
        empty->loadTexture(std::string(kImages) + "imgNoFriendTip.png");
        empty->setVisible(true);
    }
}

void LayerFriend::onRemoveFriend(int64_t id, const std::string& nickname) {
    // The nickname goes in as it stands: no character of it is read as a placeholder.
    const std::string text = core::replaceAll(std::string(CS::STRING_CONFIRM_DEL_CONTACT), "$UserName$", nickname);
    // The callback captures the id and not the layer, so it does not depend on this screen still
    // being open when the box is answered.
    runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL, [id](runtime::MessageBoxLayer* box) {
        if (box->getResult() != runtime::MSGBOX_RESULT_OK) return;
        auto& left = hall::theHallDataMgr->contactMsgForOther;
        // The friend's stored messages are dropped along with the contact; otherwise they would
        // stay under the id. The row itself goes when the removal event rebuilds the list.
        if (left && left->is_object()) left->erase(std::to_string(id));
        runtime::thePlazaSession->SendAddRemoveContactUser(id, true);
    });
}

void LayerFriend::onClickClearFriends() {
    // With no friends there is nothing to clear, so the dialog is not opened.
    if (getMyFriendNum() == 0) return;
    openOnScene<LayerClearFriends>({});
}

void LayerFriend::handleClearMyFriends(int64_t days) {
    // The ids are collected before the first removal is sent, so the loop does not depend on a
    // contact map that may change meanwhile.
    const auto ids = friends::friendsToClear(contacts(), runtime::thePlazaSession->GetServerTime(), days);
    for (int64_t id : ids) runtime::thePlazaSession->SendAddRemoveContactUser(id, true);
    // The count stays the real one: the contact events bring the removals.
    setText(_rootNode.get(), "textFriendNum", std::to_string(getMyFriendNum()));
    if (ids.empty()) toast(CS::STRING_CONTACT_NO_MATCH_FRIENDS);
}

void LayerFriend::showSortPanel() {
    Node* panel = seek("panelSort");
    panel->setVisible(!panel->isVisible());
    // The images are refreshed only on opening, because the page or the sort order may have
    // changed while the panel was hidden.
    if (panel->isVisible()) bindTipImgWithSelectWay();
}

// Updates the sort state first, since both the images and the rebuilt list read their order from
// it.
void LayerFriend::onSortPressed(bool byLogin) {
    if (byLogin) _sort.pressLoginTime();
    else _sort.pressNoble();
    bindTipImgWithSelectWay();
    if (_page == kPageFriends) initMyFriends();
    // The noble button's own rebuild of the applications shows its order turned round once.
    else initApplyFriends(!byLogin);
}

void LayerFriend::bindTipImgWithSelectWay() {
    // The applications page has its own choice of images for the same sort state, so the page
    // number must be current here.
    const auto images = _sort.images(_page == kPageApply);
    Utility::seekChildByName<ui::ImageView>(_rootNode.get(), "imgSortWay")->loadTexture(kImages + images.indicator);
    button("btn_loadSelect")->loadTextureNormal(kImages + images.loginButton);
    button("btn_nobleSelect")->loadTextureNormal(kImages + images.nobleButton);
}

// ---- finder ----

void LayerFriend::onClickFindFriends() {
    // Closed again by setSysRecommendFriends when the answer to the request below arrives.
    runtime::WaitingLayer::show(true);
    // The hint is ordinary text in the box, not a placeholder, which is why the box is emptied
    // when editing begins.
    _searchBox->setText(std::string(CS::STRING_CONTACT_DEFAULT_FIND_TIP));
    Utility::seekChildByName<ui::ImageView>(_rootNode.get(), "imgRecHeading")
        ->loadTexture(std::string(kImages) + "imgInterestedTip.png");
    seek("imgTitle")->setVisible(false);
    seek("imgNoResult")->setVisible(false);
    seek("imgEmptyTip")->setVisible(false);
    // Hides the result of an earlier search and gives the recommendations their full number of
    // rows back.
    setResultShown(false);
    commonPageSteps(kPageFind);
    theSunvaleMicroServiceApi->requestGetSysRecommendList(kRecommendLimit);
    _listFriends->setVisible(false);
    _listApply->setVisible(false);
    seek("panelRecommend")->setVisible(true);
    bindActions([this] { onAddAllSysRec(); }, [this] { onChangeBatch(); });
}

void LayerFriend::setResultShown(bool shown) {
    seek("itemSearchResult")->setVisible(shown);
    // The heading sits below the result row while one is shown, else in its place.
    seek("imgRecHeading")->setPositionY(shown ? kHeadingWithResult : kHeadingAlone);
    // The result row takes space from the recommendations: three of them stay visible beside it,
    // and kRecommendRows without it.
    setSysRecommendNum(shown ? 3 : kRecommendRows);
}

// Takes the answer's list, stores it sorted and builds the rows from that stored order.
// onAddAllSysRec later pairs rows with users by position, so rows and stored list must not drift
// apart.
void LayerFriend::setSysRecommendFriends(bool ok, const core::Json& answer) {
    runtime::WaitingLayer::show(false);
    const core::Json& list = core::member(core::member(answer, "data"), "friend_list");
    // A failed or malformed answer leaves the stored users and the rows on screen as they were.
    if (!ok || !list.is_array()) return;
    hall::theHallDataMgr->recommendUsers = std::make_shared<core::Json>(friends::sortRecommondUsers(list));
    const core::Json& sorted = *hall::theHallDataMgr->recommendUsers;
    _listRecommend->removeAllItems();
    const int64_t now = runtime::thePlazaSession->GetServerTime();
    for (size_t i = 0; i < sorted.size() && i < static_cast<size_t>(kRecommendRows); ++i) {
        const core::Json& u = sorted[i];
        const FriendUser user = FriendUser::from(core::Value(u));
        auto row = _recItem->clone();
        Node* r = row.get();
        row->setTag(static_cast<int>(i + 1));
        setText(r, "textName", friends::withoutReturns(user.nickname));
        setText(r, "textNoble", std::to_string(user.aristocratLevel));
        // Three cases share two labels. An online user shows the online label; one never seen gets
        // a fixed offline text; one who has left gets the time since logout.
        const auto presence = friends::presenceOf(u);
        Utility::seekChildByName(r, "textOnline")->setVisible(presence == friends::Presence::Online);
        Utility::seekChildByName(r, "textOffline")->setVisible(presence != friends::Presence::Online);
        if (presence == friends::Presence::NeverSeen) setText(r, "textOffline", "离线状态");
        if (presence == friends::Presence::LeftAt)
            setText(r, "textOffline", friends::getLeaveTime(now, core::jsonInt(core::member(u, "logout_date"))));
        // The marker for no motto is swapped for the default text, so the player does not see the
        // marker itself.
        setText(r, "textMotto", user.motto == friends::kNoMotto ? std::string(CS::STRING_CONTACT_DEFAULT_MOTTO)
                                                                 : friends::deleteNewLineCharForStr(user.motto));
        setFace(r, "imgFace", user.customFace, user.faceId);
        auto* add = Utility::seekChildByName<ui::Button>(r, "btnAdd");
        // Names count from 1 while the array counts from 0: the user at index 0 belongs to
        // "btnRecAdd_1". onAddAllSysRec looks the buttons up with the same formula.
        add->setName("btnRecAdd_" + std::to_string(i + 1));
        add->setVisible(!user.isFriend());
        const int64_t id = user.id;
        add->addClickEventListener([add, id](core::Ref*) {
            runtime::thePlazaSession->SendAddFriend(id, runtime::theMyself->GetSignature());
            toast(CS::STRING_CONTACT_ADD);
            // A disabled button doubles as the record that a request was sent; onAddAllSysRec
            // skips such rows.
            add->setEnabled(false);
        });
        row->setTouchEnabled(true);
        // The card gets a callback that disables this row's button, so a request sent from the
        // card is marked in the list too.
        row->addClickEventListener([this, u, add](core::Ref*) { onOpenUserInfo(core::Value(u), [add] { add->setEnabled(false); }); });
        // The face sends a request with a greeting of the player's own.
        auto* face = Utility::seekChildByName<ui::ImageView>(r, "imgFace");
        face->setName("imgRecFace_" + std::to_string(i + 1));
        face->addClickEventListener([id](core::Ref*) { openOnScene<LayerAddFriend>({id}); });
        _listRecommend->pushBackCustomItem(row);
    }
    // The new rows start out visible, so a search result still on screen calls for cutting them to
    // three again.
    setSysRecommendNum(seek("itemSearchResult")->isVisible() ? 3 : kRecommendRows);
}

void LayerFriend::setSysRecommendNum(int rows) {
    auto items = _listRecommend->getItems();
    // With fewer rows than a full set nothing is hidden or shown, and the list stays as built.
    if (items.size() < static_cast<size_t>(kRecommendRows)) return;
    // The first three rows are left alone. Called with 3, the rows from index 3 on are hidden;
    // called with kRecommendRows, they come back.
    for (size_t i = 3; i < items.size(); ++i) items[i]->setVisible(rows == kRecommendRows);
    _listRecommend->refreshView();
}

void LayerFriend::onClickSeachFriend() {
    const std::string text = _searchBox->getText();
    auto* me = runtime::theMyself;
    // An empty search puts the finder back to its plain state instead of sending a request.
    if (text.empty()) {
        seek("imgNoResult")->setVisible(false);
        setResultShown(false);
        toast(CS::STRING_INPUT_EMPTY);
        return;
    }
    // The player's own id or nickname is turned away without asking the server. Text that cannot
    // be parsed as a number becomes -1 for the comparison with the id.
    if ((allDigits(text) && core::parseWhole(text).value_or(-1) == me->GetId()) || text == me->GetNickname()) {
        toast(CS::STRING_SENDER_SELF);
        return;
    }
    // A nickname made of digits alone is looked up as an id, since the text is the sole clue to
    // the kind of search.
    runtime::thePlazaSession->SendSearchUser(text, allDigits(text) ? kSearchById : kSearchByNickname);
    runtime::WaitingLayer::show(true);
}

// Every search answer is shown here, also one another screen asked for (the board's sender look-ups).
void LayerFriend::onHandleSearch(const core::Value& result) {
    runtime::WaitingLayer::show(false);
    seek("imgNoResult")->setVisible(false);
    const core::Json& list = result.json();
    auto* heading = Utility::seekChildByName<ui::ImageView>(_rootNode.get(), "imgRecHeading");
    // No match brings back the full recommendations with their usual heading, plus the picture for
    // no result.
    if (!list.is_array() || list.empty()) {
        setResultShown(false);
        heading->loadTexture(std::string(kImages) + "imgInterestedTip.png");
        seek("imgNoResult")->setVisible(true);
        toast(CS::STRING_SEARCH_NO_USER);
        return;
    }
    heading->loadTexture(std::string(kImages) + "imgSysRec.png");
    setResultShown(true);
    Node* row = seek("itemSearchResult");
    // All records are written into the same row, so the last usable one is what stays on screen.
    for (const auto& record : list) {
        if (!record.is_object() || record.empty()) continue;
        const FriendUser user = FriendUser::from(core::Value(record));
        // Kept for onAddAllSysRec, which sends a request to the shown search result as well.
        _searchUserId = user.id;
        setText(row, "textName", friends::rowName(user.nickname));
        setText(row, "textNoble", std::to_string(user.aristocratLevel));
        _searchUserMotto = user.shownMotto();
        setText(row, "textMotto", user.motto.empty() || user.motto == friends::kNoMotto ? _searchUserMotto
                                                                                       : friends::rowMotto(user.motto));
        auto* add = Utility::seekChildByName<ui::Button>(row, "btnResultAdd");
        add->setVisible(!user.isFriend());
        // The row is reused between searches, so a button disabled by an earlier request has to be
        // enabled again for the new user.
        add->setEnabled(true);
        const int64_t id = user.id;
        add->addClickEventListener([add, id](core::Ref*) {
            runtime::thePlazaSession->SendAddFriend(id, runtime::theMyself->GetSignature());
            toast(CS::STRING_CONTACT_ADD);
            add->setEnabled(false);
        });
        setFace(row, "imgFace", user.customFace, user.faceId);
        static_cast<ui::Widget*>(row)->addClickEventListener(
            [this, record, add](core::Ref*) { onOpenUserInfo(core::Value(record), [add] { add->setEnabled(false); }); });
    }
}

// Sends a request to each recommended user whose button is still enabled, then to the search
// result if one is shown. The message at the end tells whether at least one request went out.
void LayerFriend::onAddAllSysRec() {
    bool sent = false;
    const std::string own = runtime::theMyself->GetSignature();
    // A copy, and an empty list when no recommendations have arrived yet.
    const core::Json users = hall::theHallDataMgr->recommendUsers ? *hall::theHallDataMgr->recommendUsers : core::Json::array();
    auto items = _listRecommend->getItems();
    // Bounded by both the rows and the users, since the stored list can be longer than the rows
    // built from it.
    for (size_t i = 0; i < items.size() && i < users.size(); ++i) {
        auto* add = Utility::seekChildByName<ui::Button>(items[i], "btnRecAdd_" + std::to_string(i + 1));
        if (!add->isEnabled()) continue;
        runtime::thePlazaSession->SendAddFriend(core::jsonInt(core::member(users[i], "user_id")), own);
        add->setEnabled(false);
        sent = true;
    }
    Node* row = seek("itemSearchResult");
    auto* add = Utility::seekChildByName<ui::Button>(row, "btnResultAdd");
    // The result row exists even while hidden, so its visibility decides whether _searchUserId is
    // current.
    if (row->isVisible() && add->isEnabled()) {
        // A request carries the player's own motto, never the other player's.
        runtime::thePlazaSession->SendAddFriend(_searchUserId, own);
        add->setEnabled(false);
        sent = true;
    }
    toast(sent ? CS::STRING_CONTACT_ALLADD : CS::STRING_CONTACT_HAVE_ALLADD);
}

// Drops the search result and asks for new users. The old rows stay on screen until the answer
// replaces them.
void LayerFriend::onChangeBatch() {
    seek("imgNoResult")->setVisible(false);
    setResultShown(false);
    theSunvaleMicroServiceApi->requestGetSysRecommendList(kRecommendLimit);
}

// ---- applications ----

void LayerFriend::onClickApplyFriends() {
    commonPageSteps(kPageApply);
    // Opening the page counts as having seen the applications, so the mark goes out.
    seek("imgApplyTip")->setVisible(false);
    auto* title = Utility::seekChildByName<ui::ImageView>(_rootNode.get(), "imgTitle");
    title->setVisible(true);
    title->loadTexture("marlinor/hall/images/Friends/myFriends/imgFriendList.png");
    _listFriends->setVisible(false);
    seek("panelRecommend")->setVisible(false);
    _listApply->setVisible(true);
    // Each opening starts with the login order. The reset has to come before the rows are built,
    // because they read the sort mode.
    _sort.resetToLogin();
    initApplyFriends();
    bindActions([this] { onClickAllAgree(); }, [this] { onClickAllDelete(); });
}

void LayerFriend::showNoApplications() {
    auto* empty = Utility::seekChildByName<ui::ImageView>(_rootNode.get(), "imgEmptyTip");
    empty->loadTexture(std::string(kImages) + "imgNoApplyTip.png");
    empty->setVisible(true);
}

// Rebuilds the application rows from the pending list in the current sort order, turned round when
// reversed is set. With nothing pending it shows the empty picture and stops.
void LayerFriend::initApplyFriends(bool reversed) {
    _listApply->removeAllItems();
    const auto& pending = hall::theHallDataMgr->verifyContacts;
    if (!pending || !pending->is_array() || pending->empty()) {
        showNoApplications();
        return;
    }
    seek("imgEmptyTip")->setVisible(false);
    _curApplyCount = 0;
    // The order is a separate JSON value, so reversing it leaves the stored applications in their
    // own order.
    core::Json order = friends::findSelectWay(*pending, _sort.mode());
    if (reversed) std::reverse(order.begin(), order.end());
    for (const auto& record : order) {
        // Counts before testing. With a limit of 100 and more applications than that, 100 rows are
        // built and the loop ends with the counter at 101.
        if (++_curApplyCount > applyLimit()) break;
        const FriendUser user = FriendUser::from(core::Value(record));
        auto row = _applyItem->clone();
        Node* r = row.get();
        const std::string idText = std::to_string(user.id);
        row->setTag(static_cast<int>(user.id));
        // onClickAllAgree finds the row to remove by this name, so both places must build it the
        // same way.
        row->setName("applyItem_" + idText);
        setText(r, "textName", friends::rowName(user.nickname));
        setFace(r, "imgFace", user.customFace, user.faceId);
        // The motto field shows the text sent with the application; a missing text falls back to
        // the marker for no motto.
        setText(r, "textMotto", friends::rowMotto(core::jsonText(core::member(record, "verifyText"), friends::kNoMotto)));
        setText(r, "textNoble", "贵族" + std::to_string(user.aristocratLevel));
        const bool online = core::jsonTruthy(core::member(record, "isOnline"));
        Utility::seekChildByName(r, "textOnline")->setVisible(online);
        Utility::seekChildByName(r, "textOffline")->setVisible(!online);
        const int64_t id = user.id;
        auto* agree = Utility::seekChildByName<ui::Button>(r, "btnAgree");
        agree->setName("btnAgree_" + idText);
        agree->addClickEventListener([this, id](core::Ref*) { onBtnYesOrNoClicked(id, true); });
        auto* refuse = Utility::seekChildByName<ui::Button>(r, "btnRefuse");
        refuse->setName("btnRefuse_" + idText);
        refuse->addClickEventListener([this, id](core::Ref*) { onBtnYesOrNoClicked(id, false); });
        row->setTouchEnabled(true);
        row->addClickEventListener([this, record](core::Ref*) { onOpenUserInfo(core::Value(record)); });
        _listApply->pushBackCustomItem(row);
    }
}

// Answers one application, then redraws the page from what is left in the queue.
void LayerFriend::onBtnYesOrNoClicked(int64_t userId, bool agree) {
    // Only agreeing is stopped by a full friend list; with a limit of 100 and 100 friends,
    // refusing still works. The return comes before the queue is touched, so the application stays
    // pending.
    if (agree && getMyFriendNum() >= friendLimit()) {
        toast(CS::STRING_CONTACT_HAVE_MAX_FRIENDS_NUM);
        return;
    }
    auto q = queue();
    // Taken out of the shared queue first, because the emptiness test and the rebuild below read
    // that same list.
    q.deleteApplyById(userId, agree);
    runtime::thePlazaSession->SendAddFriendAnswer(userId, agree ? kAgreed : kRefused);
    // Agreeing also sends a request of the player's own to the applicant, after the answer.
    if (agree) runtime::thePlazaSession->SendAddFriend(userId, "");
    const auto& pending = hall::theHallDataMgr->verifyContacts;
    if (pending->empty()) {
        _listApply->removeAllItems();
        seek("imgApplyTip")->setVisible(false);
        showNoApplications();
        return;
    }
    initApplyFriends();
    q.checkCanInsertExpApply();
}

void LayerFriend::onClickAllAgree() {
    // The friend count of this moment, not of the page's opening.
    const auto result = queue().agreeAll(_sort.mode(), getMyFriendNum(), friendLimit());
    // Each agreed user gets an answer and a request, and other screens hear of it through the
    // event. Rows go one at a time, so applications that were not agreed keep theirs. A row may be
    // missing, as only applyLimit of them are drawn.
    for (int64_t id : result.agreed) {
        runtime::thePlazaSession->SendAddFriendAnswer(id, kAgreed);
        runtime::thePlazaSession->SendAddFriend(id, "");
        Utility::triggerHallEvent(E::EVENT_CONTACT_USER_VERIFY_RESULT);
        if (auto* row = _listApply->getChildByName("applyItem_" + std::to_string(id))) _listApply->removeChild(row);
    }
    // When the limit stops the run, applications can remain, so the empty picture is not shown and
    // the mark is left alone.
    if (result.limitReached) {
        toast(CS::STRING_CONTACT_HAVE_MAX_FRIENDS_NUM);
        return;
    }
    showNoApplications();
    seek("imgApplyTip")->setVisible(false);
    // The new friends may not be in the contact map yet, so the agreed ones are added by hand: 5
    // friends and 3 agreed show 8. Later contact events write the real count.
    setText(_rootNode.get(), "textFriendNum", std::to_string(getMyFriendNum() + static_cast<int64_t>(result.agreed.size())));
}

void LayerFriend::onClickAllDelete() {
    _listApply->removeAllItems();
    // The queue hands back the ids it refused, and each gets its own answer and event. The rows
    // were already cleared above in one go.
    for (int64_t id : queue().refuseAll()) {
        runtime::thePlazaSession->SendAddFriendAnswer(id, kRefused);
        Utility::triggerHallEvent(E::EVENT_CONTACT_USER_VERIFY_RESULT);
    }
    _curApplyCount = 0;
    seek("imgApplyTip")->setVisible(false);
    showNoApplications();
}

// With the applications page open the rows are rebuilt at once and no mark is needed. On the other
// pages only the mark is lit, and the rows are built when the page is chosen.
void LayerFriend::onContactReceiveApply() {
    if (_page == kPageApply) {
        seek("imgApplyTip")->setVisible(false);
        initApplyFriends();
    } else {
        seek("imgApplyTip")->setVisible(true);
    }
}

// ---- the screens it opens ----

void LayerFriend::onOpenUserInfo(const core::Value& user, std::function<void()> onAdd) {
    // onAdd is passed through to the card. Finder rows give one that disables their add button,
    // while friend and application rows give none.
    LayerUserInfo::open(user, std::move(onAdd));
}

void LayerFriend::onOpMsgBoard(const core::Value& user, bool own) {
    core::RefPtr<LobbyCallback> done;
    if (own) {
        // The mark goes out on opening, and once more through the callback, in case a new message
        // lit it while the board was in use.
        seek("imgMsgTip")->setVisible(false);
        // The callback can be run after this layer is gone. A weak reference does not keep the
        // layer alive, and lock then yields nothing, so the callback does nothing.
        core::WeakRef<LayerFriend> self(this);
        done = core::make<LobbyCallback>([self] {
            if (auto layer = self.lock()) layer->seek("imgMsgTip")->setVisible(false);
        });
    }
    runtime::WaitingLayer::show(true);
    // For a friend's board no callback exists, and an empty value takes its place so that the
    // argument keeps its position.
    openOnScene<LayerMsgBoard>({user, done ? core::Value(done) : core::Value()});
}

void LayerFriend::onOpenFriendMission() {
    // Opening the tasks counts as having seen them, whether or not a reward is then collected.
    seek("imgTaskTip")->setVisible(false);
    core::WeakRef<LayerFriend> self(this);
    // Lets the task screen send the player to the finder page here. It holds the layer weakly, so
    // it has no effect once the layer has gone.
    auto toFinder = core::make<LobbyCallback>([self] {
        if (auto layer = self.lock()) layer->selectPage(kPageFind);
    });
    openLobbyLayer("LayerFriendTask", OpenLayer{{core::Value(toFinder)}, {}, true, std::nullopt});
}

}  // namespace marlinor

// The lobby's user centre and account dialogs as a player meets them: which
// buttons a guest and a normal user see, the red-packet and gender display,
// nickname and password checks with the plaza's result codes, the phone
// binding's checks and count-down, the guest upgrade that leaves no bank
// password, and the guest card's daily rule with its password kept out of
// the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/ConfigFilter.h"
#include "engine/skeleton/SkeletonNode.h"
#include "runtime/AppDelegateBase.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Hall/AccountInfo/GuestCard.h"
#include "marlinor/Hall/AccountInfo/LayerAccountInfo.h"
#include "marlinor/Hall/UserCenter/LayerBindMobile.h"
#include "marlinor/Hall/UserCenter/LayerModifyPwd.h"
#include "marlinor/Hall/UserCenter/LayerRename.h"
#include "marlinor/Hall/UserCenter/LayerUpgradeAccount.h"
#include "marlinor/Hall/UserCenter/LayerUserCenter.h"
#include "marlinor/Hall/UserCenter/UserCenterLayers.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/UserItem.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

namespace S = hall::ClientString;
using Event = runtime::PlazaSessionEventType;

// Each test puts its own request builder into the global pointer, and the destructor puts the
// earlier one back. The destructor's body runs before the members are destroyed, so the global
// does not point at a freed builder.
class AccountLayers : public test::LobbyFixture {
protected:
    AccountLayers() {
        // The user id and the layer registration come first: the dialogs are opened by name later,
        // and the upgrade test saves its account record under this id.
        me().setId(10001);
        registerUserCenterLayers();
        // The hall's request builder reads the web API's address when it is made.
        api = std::make_unique<hall::VexoApiRequest>();
        hall::theVexoApiRequest = api.get();
        stage.scene();
    }
    ~AccountLayers() override { hall::theVexoApiRequest = saved; }
    // This initializer runs before the constructor's body, so it catches the earlier pointer
    // although it is written below the line that replaces it.
    hall::VexoApiRequest* saved = hall::theVexoApiRequest;
    std::unique_ptr<hall::VexoApiRequest> api;
    // The result is null when the opened layer is not a T. It is a plain pointer, so a test that
    // looks at a dialog after its possible removal wraps it in a RefPtr first.
    template <class T>
    T* open(const char* name, core::Args show = {}) {
        auto* layer = dynamic_cast<T*>(openLobbyLayer(name, std::move(show)));
        stage.advance(0.4);
        return layer;
    }
    // With several toasts up, the last in child order is read. Tests that raise one refusal after
    // another rely on this to see the newest.
    std::string toast() {
        std::string last;
        for (const auto& child : stage.scene()->getChildren())
            if (auto* t = dynamic_cast<hall::ToastLayer*>(child.get())) last = t->text();
        return last;
    }
    // As the keyboard types: began, the text, return.
    void type(const char* box, const std::string& text) {
        // The text replaces what the box held, so an empty string clears it. Return ends the
        // editing, which is when the nickname check runs. A missing box fails the test but leaves
        // only this helper; the test itself goes on.
        auto* edit = stage.stage().find<engine::ui::EditBox>(box);
        ASSERT_NE(edit, nullptr) << box;
        edit->openKeyboard();
        edit->setText(text);
        edit->pressReturn();
    }
    bool visible(const char* name) { return stage.stage().isShown(name); }
    template <class T>
    T* onScene() {
        // The first match in child order is returned, or null if there is none, unlike toast(),
        // which takes the last.
        for (const auto& child : stage.scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get())) return t;
        return nullptr;
    }
    // The count is in tenths of the figure shown: 15 reads 1.5 in the user centre.
    void redPackets(int64_t count) {
        auto item = core::make<runtime::UserItem>();
        item->id = 41030;
        item->count = count;
        me().setItem(item);
    }
};

TEST_F(AccountLayers, TheCentreShowsAGuestTheUpgradeAndANormalUserThePasswordOnReleaseOnly) {
    // A guest on release is offered the upgrade and no password change, and a normal user the
    // reverse. On the XiaoMi channel a guest gets none of the three buttons.
    const struct {
        const char* channel;
        int userType;
        bool upgrade, password, bindPhone;
    } cases[] = {
        {"release", runtime::UT_GUEST, true, false, true},
        {"release", runtime::UT_NORMAL, false, true, true},
        {"XiaoMi", runtime::UT_GUEST, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.userType));
        // The channel, the module settings and the user type are all set before the dialog opens,
        // so that each case's buttons are built from its own values.
        ConfigFilter::load(c.channel, engine::Application::Platform::OS_ANDROID);
        SunvaleConfig::loadModule();
        me().SetUserType(c.userType);
        auto* centre = open<LayerUserCenter>("LayerUserCenter", {true});
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(visible("btnUpdateAccount"), c.upgrade);
        EXPECT_EQ(visible("btnModifyPwd"), c.password);
        EXPECT_EQ(visible("btnBindPhone"), c.bindPhone);
        // The buttons are looked up by name over the whole stage, so this dialog has to go before
        // the next case opens another with the same names.
        centre->removeFromParent();
    }
}

TEST_F(AccountLayers, TheCentreShowsRedPacketsInYuanAndSendsTheGenderOnClose) {
    redPackets(15);
    me().SetGender(0);
    // Thirteen letters, one more than fit: the centre shows the first twelve and two dots.
    me().setNickname("abcdefghijklm");
    auto* centre = open<LayerUserCenter>("LayerUserCenter", {true});
    EXPECT_EQ(stage.stage().text("numRedPkg"), "1.5");
    EXPECT_EQ(stage.stage().text("textName"), "abcdefghijkl..");
    EXPECT_EQ(stage.stage().text("texBindPhoneInfo"), "未绑定");
    auto* male = stage.stage().find<engine::ui::CheckBox>("checkboxMale");
    auto* female = stage.stage().find<engine::ui::CheckBox>("checkboxFemale");
    EXPECT_TRUE(male->isSelected()) << "an unknown gender ticks the male box";
    // The ticked box is disabled, so a tap cannot untick it and leave no gender chosen.
    EXPECT_FALSE(male->isEnabled());
    centre->setGender(2);
    EXPECT_TRUE(female->isSelected());
    EXPECT_FALSE(male->isSelected());
    // Clearing the requests here makes sure that the profile request found below comes from the
    // closing and not from opening the dialog or choosing the gender.
    rt().backend().clearRequests();
    centre->removeFromParent();
    EXPECT_NE(rt().lastRequest().find("SendModifyProfile"), std::string::npos);
    EXPECT_EQ(me().GetGenderType(), 2);
}

TEST_F(AccountLayers, TheEquippedSkinsHeroStandsAndATapGivesOneAttack) {
    rt().rt().appDelegate().setEquipped(CannonSkinConfig::SLOT_ID_CANNON, 41652);
    open<LayerUserCenter>("LayerUserCenter", {true});
    // The slot goes back to 0 as soon as the dialog is open. The hero is still found below, so it
    // was built at opening and does not depend on the slot afterwards.
    rt().rt().appDelegate().setEquipped(CannonSkinConfig::SLOT_ID_CANNON, 0);
    auto* role = stage.stage().find("panelRole");
    ASSERT_EQ(role->getChildrenCount(), 1u);
    auto* hero = dynamic_cast<engine::SkeletonNode*>(role->getChildren().front().get());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getCurrent(0)->animation, "stand");
    stage.tap("panelHero");
    engine::TrackEntry* attack = hero->getCurrent(0);
    ASSERT_EQ(attack->animation, "attack");
    stage.tap("panelHero");
    // The track entry is compared and not the animation's name, because a restarted attack would
    // carry the same name.
    EXPECT_EQ(hero->getCurrent(0), attack) << "a tap during the attack starts none";
    // A little more than the attack's length, so that it has ended and the hero is back to
    // standing.
    stage.advance(attack->duration + 0.1);
    EXPECT_EQ(hero->getCurrent(0)->animation, "stand");
}

TEST_F(AccountLayers, ANicknameIsCheckedByWidthWhenEditingEndsAndEachResultCodeSetsItsTip) {
    // The reference keeps the dialog alive after it has taken itself off the scene, so that its
    // parent can still be asked for at the end.
    core::RefPtr<LayerRename> rename(open<LayerRename>("LayerRename"));
    ASSERT_NE(rename, nullptr);
    // Read before anything is typed, as this is the text an accepted name must leave in place.
    const std::string defaultTip = stage.stage().text("textTip");
    // An ASCII character counts as one unit and a CJK one as two, up to 14. The last name has only
    // 9 units, so it is the space that gets it refused.
    const struct {
        std::string name;
        std::string_view tip;  // "" = the default tip, confirm enabled
    } checks[] = {
        {"abcdefghijklmn", ""},                        // 14 ASCII: the limit
        {"深海猎手快乐鱼", ""},                        // 7 CJK = 14 units
        {"深海猎手快乐鱼儿", S::MODIFY_NICKNAME_ERR_TOO_LONG},  // 8 CJK = 16 units
        {"深海 猎手", S::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR},
    };
    auto* sure = stage.stage().find<engine::ui::Widget>("btnSure");
    for (const auto& c : checks) {
        type("textfieldNickName", c.name);
        EXPECT_EQ(stage.stage().text("textTip"), c.tip.empty() ? defaultTip : std::string(c.tip)) << c.name;
        EXPECT_EQ(sure->isEnabled(), c.tip.empty()) << c.name;
    }
    // These codes are sent straight to the hub, without a rename request. Code 1 stands last, and
    // the message box it opens is looked for right after the loop.
    const struct {
        int code;
        std::string_view tip;
    } codes[] = {
        {2, S::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR}, {3, S::MODIFY_NICKNAME_ERR_TOO_LONG},
        {4, S::MODIFY_NICKNAME_ERR_EXIST},            {-1, S::MODIFY_NICKNAME_ERR_FAILED},
        {1, S::MODIFY_NICKNAME_ERR_NO_ITEM},
    };
    for (const auto& c : codes) {
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_MODIFY_NICKNAME, {c.code});
        EXPECT_EQ(stage.stage().text("textTip"), c.tip) << c.code;
    }
    EXPECT_NE(onScene<runtime::MessageBoxLayer>(), nullptr) << "no card: the offer to buy one";
    // Code 0 means success. The dialog is gone at once, so the message has to be a toast on the
    // scene and not the dialog's tip.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_MODIFY_NICKNAME, {0});
    EXPECT_EQ(rename->getParent(), nullptr) << "success removes the dialog at once";
    EXPECT_EQ(toast(), S::MODIFY_NICKNAME_ERR_SUCCESS);
}

TEST_F(AccountLayers, APasswordChangeIsRefusedInTheCheckOrderAndSentOnlyWhenAllPass) {
    // Each row passes the checks before its own and fails at the next. In the fourth, the new
    // password equals the old, is too short and differs from the repeat, yet the first of these is
    // reported. "abc-123" is long enough and falls on its hyphen, and "abc124" fails only as a
    // repeat.
    const struct {
        std::string oldPwd, newPwd, again;
        std::string_view toast;
    } cases[] = {
        {"", "abc123", "abc123", S::STRING_ENTER_OLD_PWD},
        {"old_pw", "", "abc123", S::STRING_ENTER_NEW_PWD},
        {"old_pw", "abc123", "", S::STRING_ENTER_NEW_PWD_AGAIN},
        {"abc", "abc", "abd", S::STRING_NEW_OLD_PWD_MUST_NOT_SAME},  // before the length
        {"old_pw", "abc12", "abc12", S::STRING_PWD_LENGTH_RANGE},
        {"old_pw", "abc-123", "abc-123", S::STRING_WRONG_PWD_CHAR},
        {"old_pw", "abc123", "abc124", S::STRING_TWO_PWD_NOT_SAME},
    };
    // Held by reference, because the last check asks the dialog for its parent whether or not it
    // is still on the scene.
    core::RefPtr<LayerModifyPwd> dialog(open<LayerModifyPwd>("LayerModifyPwd"));
    for (const auto& c : cases) {
        type("old_pwd_textfield", c.oldPwd);
        type("new_pwd_textfield", c.newPwd);
        type("reinput_pwd_textfield", c.again);
        // Emptied before each tap, so an empty list afterwards shows that the refused change sent
        // nothing.
        rt().backend().clearRequests();
        stage.tap("save_btn");
        EXPECT_EQ(toast(), c.toast) << c.newPwd;
        EXPECT_TRUE(rt().backend().requestTexts().empty()) << c.newPwd;
    }
    type("old_pwd_textfield", "old_pw");
    type("new_pwd_textfield", "abc123");
    type("reinput_pwd_textfield", "abc123");
    stage.tap("save_btn");
    // The request carries the old and the new password. The repeated one serves the dialog's own
    // check and is not sent.
    EXPECT_EQ(rt().lastRequest(), R"(SendModifyPassword("old_pw", "abc123"))");
    // The plaza's result is raised first and reaches the dialog in the tick that follows. Code 4
    // stands for a wrong old password.
    rt().plazaRaises(Event::EVENT_MODIFY_PASSWORD, 4);
    stage.tick();
    EXPECT_EQ(toast(), S::STRING_MODIFY_PWD_ERR_INCORRECT);
    EXPECT_NE(dialog->getParent(), nullptr) << "a wrong old password keeps the dialog";
}

TEST_F(AccountLayers, ThePhoneIsCheckedAndTheCountdownShowsThirtyToZeroThenTheResend) {
    auto* bind = open<LayerBindMobile>("LayerBindMobile");
    ASSERT_NE(bind, nullptr);
    // The second number has ten digits and fails on its length. The third has eleven characters,
    // so it gets past the length and is refused for its letter.
    const struct {
        std::string number;
        std::string_view toast;
    } refused[] = {
        {"", S::STRING_USER_INFO_PHONE_EMPTY},
        {"1380013800", S::STRING_WRONG_MOBILE_NUMBER},
        {"1380013800a", S::STRING_MOBILE_NUMBER_MUST_INT},
    };
    auto* obtain = stage.stage().find<engine::ui::Widget>("btnObtain");
    for (const auto& c : refused) {
        type("textFieldMobileNum", c.number);
        bind->showDefalutMobile({}, LayerBindMobile::kTypeBind);  // enables the button whatever was typed
        stage.tap("btnObtain");
        EXPECT_EQ(toast(), c.toast) << c.number;
        EXPECT_EQ(webRequests("/v2/Sms"), 0u);
    }
    type("textFieldMobileNum", "13800138000");
    EXPECT_TRUE(obtain->isEnabled());
    stage.tap("btnObtain");
    EXPECT_EQ(webRequests("/v2/Sms"), 1u);
    // The count starts with the tap: the test has given no answer to the SMS request yet.
    EXPECT_EQ(stage.stage().text("numTimer"), "30");
    // Thirty steps lead from 30 to 0, and the extra 0.05 carries the clock safely past the last
    // one. The 0 then stays up for a second of its own, so the resend button appears about 31
    // seconds after the tap.
    stage.advance(30.05);
    EXPECT_EQ(stage.stage().text("numTimer"), "0");
    EXPECT_FALSE(visible("btnReobtain"));
    stage.advance(1.0);
    EXPECT_TRUE(visible("btnReobtain"));
    EXPECT_FALSE(visible("timer"));
}

TEST_F(AccountLayers, TheRecheckHandsTheCodeAndNumberToTheCallerAndBindsNothing) {
    auto* bind = open<LayerBindMobile>("LayerBindMobile");
    std::vector<std::string> heard;
    // The type passed here decides what saving does: with the recheck, the dialog calls this
    // function in place of the bind request. The code comes first and the number second, the
    // reverse of the order they are typed in.
    bind->showDefalutMobile([&](const std::string& code, const std::string& number) { heard = {code, number}; },
                            LayerBindMobile::kTypeRecheck);
    type("textFieldMobileNum", "13800138000");
    type("textFieldVerifyCode", "246810");
    stage.tap("btnSave");
    EXPECT_EQ(heard, (std::vector<std::string>{"246810", "13800138000"}));
    EXPECT_EQ(webRequests("/v2/BindMobile"), 0u);
}

TEST_F(AccountLayers, OpenedWithAPhoneCheckTheDialogIsTheSecondCheck) {
    // As the sign-in's phone days open it: the callback is the creation value.
    std::vector<std::string> heard;
    // The helper open() passes show arguments alone, so this test fills in OpenLayer itself. The
    // callback travels as a counted object inside a Value.
    OpenLayer how;
    how.createArgs = {core::Value(core::RefPtr<core::Ref>(core::make<PhoneCheckCallback>(
        [&](const std::string& code, const std::string& number) { heard = {code, number}; })))};
    // Nothing calls showDefalutMobile here, so the creation value alone has to switch the dialog
    // to the second check.
    ASSERT_NE(dynamic_cast<LayerBindMobile*>(openLobbyLayer("LayerBindMobile", how)), nullptr);
    stage.advance(0.4);
    type("textFieldMobileNum", "13800138000");
    type("textFieldVerifyCode", "246810");
    stage.tap("btnSave");
    EXPECT_EQ(heard, (std::vector<std::string>{"246810", "13800138000"}));
    EXPECT_EQ(webRequests("/v2/BindMobile"), 0u);
}

TEST_F(AccountLayers, AnUpgradeNeedsASixCharacterPasswordAndRecordsTheDefaultBankPassword) {
    me().SetUserType(runtime::UT_GUEST);
    // Empty beforehand, so the bank password found after the upgrade must have been set by it.
    me().SetBankPasswd("");
    // A stored guest login with its own name and serial. The upgrade has to overwrite this very
    // record, which is looked up again below by the same user id.
    runtime::AccountRecord guest;
    guest.userId = me().GetId();
    guest.userName = "yk10001";
    guest.loginType = runtime::LOGIN_T_GUEST;
    guest.accessToken = "guest-serial";
    runtime::theConfigMgr->SaveAccount(guest);
    open<LayerUpgradeAccount>("LayerUpgradeAccount");
    type("textfieldMobileNum", "13800138000");
    type("textfieldVerifyCode", "246810");
    // One character is too short, and the dialog refuses it before any upgrade request goes out.
    type("textfieldPassword", "a");
    stage.tap("btnSave");
    EXPECT_EQ(toast(), S::STRING_PWD_LENGTH_RANGE);
    EXPECT_EQ(webRequests("/v2/user/GuestNormal"), 0u);
    type("textfieldPassword", "abc123");
    stage.tap("btnSave");
    // The toast is added to the failure message, since it tells which check held the request back.
    ASSERT_EQ(webRequests("/v2/user/GuestNormal"), 1u) << toast();
    // The account's type, the bank password and the stored login are checked after this answer,
    // because the upgrade counts once the server has confirmed it.
    answerWeb(R"({"IsSuccess": true, "Message": "", "GiftPkgItems": [{"ItemType": 0, "ItemCount": 5000}]})");
    EXPECT_EQ(me().GetUserType(), runtime::UT_NORMAL);
    EXPECT_EQ(me().GetBankPasswd(), hall::HallConstants::DEFAULT_BANK_PASSWORD()) << "the one the backend gives";
    EXPECT_EQ(toast(), S::STRING_UPGRADE_ACCOUNT_SUCCESS);
    EXPECT_EQ(hall::theHallDataMgr->mobilePhone.value_or(""), "13800138000");
    // The next start logs in by the number and the new password, not by the guest's name or serial.
    const auto saved = runtime::theConfigMgr->FindAccount(me().GetId());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userName, "13800138000");
    EXPECT_EQ(saved->loginType, runtime::LOGIN_T_USER_NAME);
    // The record holds the form that getUserPassword makes of the password, not the text that was
    // typed.
    EXPECT_EQ(saved->userPasswd, runtime::thePlazaController->getUserPassword("abc123"));
    EXPECT_EQ(saved->accessToken, "");
    EXPECT_EQ(me().GetAccount(), "13800138000");
}

// The gifts' pictures come from the one reward table: an item's picture is
// the shipped one of its id.
TEST_F(AccountLayers, TheUpgradeGiftsShowTheShippedItemPictures) {
    // One gift of each kind. The first has an item id, and 1 becomes the three-digit file name
    // 001. The second has just a type, so picture and name come from the table. The third brings
    // its own picture and name, which are used as they are.
    const auto gifts = LayerUpgradeAccount::giftRewards(core::Json::parse(R"([
        {"ItemType": 2, "ItemCount": 3, "itemId": 1}, {"ItemType": 0, "ItemCount": 5000},
        {"ItemType": 9, "ItemCount": 1, "iconPath": "images/Task3/diamond.png", "ItemName": "礼包"}])"));
    ASSERT_EQ(gifts.size(), 3u);
    EXPECT_EQ(gifts[0].image, "items/img/001.png");
    EXPECT_EQ(gifts[1].image, "images/Task3/wealth.png");
    EXPECT_EQ(gifts[1].name, S::STRING_SCORE_TYPE_WEALTH);
    EXPECT_EQ(gifts[2].image, "images/Task3/diamond.png");
    EXPECT_EQ(gifts[2].name, "礼包");
}

TEST_F(AccountLayers, TheGuestCardShowsByItsDailyRuleAndKeepsThePasswordOutOfTheFile) {
    // The process id in the name keeps test runs at the same time apart, and the removal below
    // clears what an aborted run may have left under the same id.
    const std::string dir = (std::filesystem::temp_directory_path() / ("guest-card-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // A file of an earlier build with the password in plain text.
        runtime::Config legacy;
        legacy.SetSource(dir + "/marlinor.ini");
        legacy.SetString(GuestCard::kAccount, "yk10001");
        legacy.SetString(GuestCard::kPassword, "plain-pw");
        // The file must be written before the card is made, since the card reads it from the
        // directory.
        legacy.Save();
    }
    GuestCard card(dir);
    ASSERT_TRUE(card.credentials());
    EXPECT_EQ(card.credentials()->password, "plain-pw");
    // A fresh Config reads the file from disk again, so the check does not rest on what the card
    // holds in memory.
    runtime::Config reread;
    reread.SetSource(dir + "/marlinor.ini");
    EXPECT_FALSE(reread.HasKey(GuestCard::kPassword)) << "the plain password left the file";
    // The key is gone from the file by now, so a second card on the same directory can get the
    // password only from the store.
    EXPECT_EQ(GuestCard(dir).credentials()->password, "plain-pw") << "read back from the credential store";

    // The first of two months: the same day of the month, not the same day.
    const int64_t today = 20270101, lastMonth = 20261201;
    // The arguments are the date, whether the login is a guest's, and whether a phone is bound.
    EXPECT_TRUE(card.shouldShow(today, true, true)) << "never shown: even with a bound phone";
    EXPECT_FALSE(card.shouldShow(today, false, false)) << "never for a normal login";
    card.markShown(lastMonth);
    // Once the card has been shown, a new day brings it back only if no phone is bound and the
    // card was not saved. Either one is enough to hide it.
    const struct {
        bool bound, saved;
        bool shows;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        // The flag is set in the card's own Config, the one shouldShow reads, so the change counts
        // at once.
        card.file()->SetBool(GuestCard::kIsSave, c.saved);
        EXPECT_EQ(card.shouldShow(today, true, c.bound), c.shows) << c.bound << c.saved;
        EXPECT_EQ(card.shouldShow(lastMonth, true, c.bound), false) << "the same day";
    }
    std::filesystem::remove_all(dir);
}

TEST_F(AccountLayers, SavingTheCardMarksItSavedOnceItsPictureIsWritten) {
    // The test keeps this Config and hands the same object to the dialog, so the flag the dialog
    // sets can be read here directly.
    auto file = core::make<runtime::Config>();
    file->SetSource((std::filesystem::temp_directory_path() / ("card-" + std::to_string(::getpid()) + ".ini")).string());
    auto card = LayerBase::create<LayerAccountInfo>({}, GuestCredentials{"yk10001", "pw-1"}, file);
    stage.scene()->addChild(card.get());
    card->show();
    stage.advance(0.4);
    EXPECT_EQ(stage.stage().text("text"), "yk10001");
    stage.tap("BtnSave");
    // The tap only starts the saving. The picture is looked for afterwards, so the dialog reports
    // that it is busy until the file turns up.
    EXPECT_TRUE(card->saving());
    stage.advance(1.1);
    EXPECT_FALSE(card->saving()) << "the picture was found";
    // The default is false, so a flag that was not written fails the test. It is the same flag
    // that keeps the guest card from showing on later days.
    EXPECT_TRUE(file->GetBoolDefault(GuestCard::kIsSave, false));
    std::filesystem::remove(file->source());
}

}  // namespace
}  // namespace marlinor

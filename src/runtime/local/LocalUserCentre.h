#pragma once
// The local deployment's user centre: the item catalogue and the starter
// items of a new account, item expiries and the two equipment slots, the
// gender, nickname and password changes, mobile binding with the
// deployment's SMS code, the guest upgrade and its captcha, and random
// nicknames. What it keeps per user is the account's "userCentre" feature
// data: {"seeded", "expiry": {item: epoch s}, "equipped": {slot: item}, "gender",
// "renamed" (the free first nickname change is used)}.
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime {
class Runtime;
}

namespace runtime::local {

struct LocalBackend;

class LocalUserCentre {
public:
    static constexpr const char* kFeature = "userCentre";
    static constexpr int64_t kRenameCard = 27;
    // The equipment slots: cannon skins and head frames.
    static constexpr int64_t kCannonSlot = 41001, kHeadSlot = 41002;
    // The fishing game's cannon slot: the skin the local fish table keeps as
    // worn (its feature "skins" -> "equipped") is equipped there at login.
    static constexpr int64_t kFishCannonSlot = 41601;
    static constexpr const char* kFishSkinsFeature = "skins";
    static constexpr int64_t kNicknameMaxUnits = 14;
    // The plaza's result codes.
    static constexpr int kPwdOk = 0, kPwdIncorrect = 4, kPwdFailed = -1;
    static constexpr int kNickOk = 0, kNickNoItem = 1, kNickInvalid = 2, kNickTooLong = 3, kNickExist = 4, kNickFailed = -1;
    static constexpr int kEquipOk = 0, kEquipFailed = 1;

    // settings: the feature's entry of the deployment ("items", "starterItems",
    // "randomNicknames", "upgradeGifts"); smsCode: the code the binding accepts.
    LocalUserCentre(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings, std::string smsCode);

    // At login: the catalogue, the starter items once, expiries, equipment, gender.
    void fillUser(Runtime& rt, int64_t userId, int64_t now);

    // Plaza requests: their result codes. The user record of rt follows a success.
    int modifyPassword(Runtime& rt, int64_t userId, const std::string& oldPwd, const std::string& newPwd);
    int modifyNickname(Runtime& rt, int64_t userId, const std::string& nickname);
    void modifyGender(int64_t userId, int64_t gender);
    int equip(Runtime& rt, int64_t userId, int64_t slot, int64_t itemId, int64_t now);
    int unwield(Runtime& rt, int64_t userId, int64_t slot);

    // Web replies.
    core::Json sendSms(const std::string& tel) const;
    core::Json bindMobile(int64_t userId, const std::string& code, const std::string& tel);
    core::Json boundMobile(int64_t userId) const;
    static core::Json captchaPicture();
    core::Json validateCode(const std::string& answer, const std::string& tel) const;
    core::Json guestNormal(int64_t userId, const std::string& userName, const std::string& passwordMd5,
                           const std::string& code);
    // The generated name and password of the guest whose serial this is.
    core::Json guestAccount(const std::string& serial);
    std::string randomNickname();
    // The daily cannon trial ("dailyGun": {"itemId", "days"}): what it offers
    // and whether today's is taken, and taking it (once a calendar day of
    // this machine: the timed item held that many days longer).
    core::Json dailyGun(int64_t userId, int64_t now) const;
    core::Json claimDailyGun(int64_t userId, int64_t now);

    // Width units of a nickname: (bytes + characters) / 2.
    static int64_t textUnits(const std::string& text);
    static bool isMobileNumber(const std::string& tel);

private:
    struct Prototype {
        int64_t itemId = 0, type = 0, countType = 0, imageId = 0, equipSlotId = 0;
        int64_t sort = 0;  // the most one present may carry
        bool onBag = false, allowPresent = false, onsale = false;
        std::string name, intro;
    };
    const Prototype* prototype(int64_t itemId) const;

    std::shared_ptr<LocalAccounts> _accounts;
    std::vector<Prototype> _catalogue;
    core::Json _starter;  // [{"itemId", "count", "days"}]
    core::Json _gifts;    // the upgrade's GiftPkgItems
    int64_t _dailyGunItem = 0, _dailyGunDays = 1;
    std::vector<std::string> _nicknames;
    std::string _smsCode;
    std::mutex _randomMutex;
    std::mt19937 _random{std::random_device{}()};
};

void installLocalUserCentre(LocalBackend& backend);

}  // namespace runtime::local

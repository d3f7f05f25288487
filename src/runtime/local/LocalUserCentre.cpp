/*
 * Keeps each player's item, equipment, profile and sign-in data in the stored account and answers
 * the plaza and web requests that read or change it. The installer builds one shared centre from
 * the deployment's settings and binds it to the login hook, the plaza requests and the web routes.
 * A changing request checks its input, writes through the accounts' update callback, and touches
 * the live Runtime record or builds its success reply only after that write reports success. Login
 * goes the other way: it seeds the account once, then copies it into the live record. Times come
 * in as epoch seconds from the handlers.
 */
#include "runtime/local/LocalUserCentre.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/image/Base64.h"
#include "engine/image/Image.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaSession.h"
#include "runtime/RewardKind.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/TextCodec.h"
#include "runtime/UserItem.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {

// The refusal text itself, not a key to look up; the SMS and binding routes answer with it when
// signedIn yields 0.
constexpr const char* kUserInfoSessionKey = "会话已过期，请重新登录！";

// Gives the account's own feature object for writing, replacing anything that is not an object
// with an empty one, so callers can index it at once. The reference points into the account passed
// in: inside an update callback edits are kept, on the copy that find returns they are lost.
core::Json& featureOf(LocalAccount& a) {
    core::Json& data = a.features[LocalUserCentre::kFeature];
    if (!data.is_object()) data = core::Json::object();
    return data;
}

// The flag's spelling varies by route: the SMS replies pass "IsSucceed", the others here keep
// "IsSuccess".
core::Json reply(bool ok, const std::string& message, const char* flag = "IsSuccess") {
    return core::Json{{flag, ok}, {"Message", message}};
}

}  // namespace

// Reads the settings leniently, since each part may be absent. The catalogue, the gifts and the
// name list are filled here and not changed afterwards, which lets the other methods read them
// without a lock.
LocalUserCentre::LocalUserCentre(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings, std::string smsCode)
    : _accounts(std::move(accounts)), _smsCode(std::move(smsCode)) {
    const core::Json& items = core::member(settings, "items");
    if (items.is_array())
        for (const core::Json& row : items) {
            Prototype p;
            p.itemId = core::jsonInt(core::member(row, "itemId"));
            p.type = core::jsonInt(core::member(row, "type"));
            p.countType = core::jsonInt(core::member(row, "countType"));
            // A row without its own picture uses its item id as the image id.
            p.imageId = core::jsonInt(core::member(row, "imageId"), p.itemId);
            p.equipSlotId = core::jsonInt(core::member(row, "equipSlotId"));
            p.onBag = core::jsonTruthy(core::member(row, "onBag"));
            p.allowPresent = core::jsonTruthy(core::member(row, "allowPresent"));
            p.sort = core::jsonInt(core::member(row, "sort"));
            p.onsale = core::jsonTruthy(core::member(row, "onsale"));
            p.name = core::jsonText(core::member(row, "name"));
            p.intro = core::jsonText(core::member(row, "intro"));
            // Ids start at 1; a row whose id is missing or not positive is dropped, so 0 can stand
            // for no item elsewhere.
            if (p.itemId > 0) _catalogue.push_back(p);
        }
    _starter = core::member(settings, "starterItems");
    // A missing or malformed list becomes an empty array, so the loops over it simply do nothing
    // and the upgrade reply still carries a list.
    if (!_starter.is_array()) _starter = core::Json::array();
    _gifts = core::member(settings, "upgradeGifts");
    if (!_gifts.is_array()) _gifts = core::Json::array();
    const core::Json& gun = core::member(settings, "dailyGun");
    _dailyGunItem = core::jsonInt(core::member(gun, "itemId"));
    // At least one day: a configured 0 or -3 becomes 1, so a claim cannot leave the expiry unmoved
    // or shorten it.
    _dailyGunDays = std::max<int64_t>(1, core::jsonInt(core::member(gun, "days"), 1));
    const core::Json& names = core::member(settings, "randomNicknames");
    if (names.is_array())
        for (const core::Json& n : names)
            if (n.is_string() && !n.get<std::string>().empty()) _nicknames.push_back(n.get<std::string>());
}

// Finds the first catalogue row with this id, or null. The pointer leads into _catalogue and stays
// valid as long as the centre does, because the vector no longer grows after construction.
const LocalUserCentre::Prototype* LocalUserCentre::prototype(int64_t itemId) const {
    auto it = std::find_if(_catalogue.begin(), _catalogue.end(), [itemId](const Prototype& p) { return p.itemId == itemId; });
    return it == _catalogue.end() ? nullptr : &*it;
}

// Counts the bytes that are not UTF-8 continuation bytes, which gives the characters, and averages
// that with the byte count. An ASCII letter is (1+1)/2 = 1 unit and a three-byte Chinese character
// (3+1)/2 = 2, so the limit of 14 units allows 14 letters or 7 such characters.
int64_t LocalUserCentre::textUnits(const std::string& text) {
    const auto chars = std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return static_cast<int64_t>((text.size() + static_cast<size_t>(chars)) / 2);
}

// Checks the form only: exactly eleven ASCII digits, with no country prefix, spaces or dashes.
bool LocalUserCentre::isMobileNumber(const std::string& tel) {
    return tel.size() == 11 && std::all_of(tel.begin(), tel.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- login ----

void LocalUserCentre::fillUser(Runtime& rt, int64_t userId, int64_t now) {
    // The mall gives the prototypes of what it sells; the backpack's fields
    // (kind, timing, slot, listing) are completed here, the rest kept.
    for (const Prototype& p : _catalogue) {
        // An existing prototype keeps its name, picture and other mall fields. On a later login in
        // the same Runtime this branch also meets the prototypes added below, so they are
        // refreshed rather than added twice.
        if (ItemPrototype* sold = rt.objectMgr().FindItemPrototype(p.itemId)) {
            sold->type = p.type;
            sold->countType = p.countType;
            sold->equipSlotId = p.equipSlotId;
            sold->onBag = p.onBag;
            continue;
        }
        auto proto = core::make<ItemPrototype>();
        proto->itemId = p.itemId;
        proto->type = p.type;
        proto->countType = p.countType;
        proto->imageId = p.imageId;
        proto->equipSlotId = p.equipSlotId;
        proto->onBag = p.onBag;
        proto->allowPresent = p.allowPresent;
        proto->sort = p.sort;
        proto->onsale = p.onsale;
        proto->name = p.name;
        proto->intro = p.intro;
        rt.objectMgr().addItemPrototype(proto);
    }
    // The starter items, once an account: a timed one runs from its first login.
    _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& data = featureOf(a);
        // The flag is tested and set inside the same update as the grant, so a second login leaves
        // the counts and expiries alone. Returning false tells update that there is nothing to
        // save.
        if (core::jsonTruthy(core::member(data, "seeded"))) return false;
        data["seeded"] = true;
        for (const core::Json& row : _starter) {
            const int64_t id = core::jsonInt(core::member(row, "itemId"));
            const int64_t count = core::jsonInt(core::member(row, "count"), 1);
            const int64_t days = core::jsonInt(core::member(row, "days"));
            if (id <= 0 || count <= 0) continue;
            // Adds to what is held, so two starter rows for one item sum up: counts 1 and 2 give
            // 3.
            a.items[id] += count;
            // The key is text because a number would index a JSON array. A row of 7 days ends at
            // now + 604800; without days no expiry is written, which reads back as 0, no time
            // limit.
            if (days > 0) data["expiry"][std::to_string(id)] = now + days * 86400;
        }
        return true;
    });
    // Read again after the seeding, so the items just granted are among those copied to the live
    // record.
    auto account = _accounts->find(userId);
    if (!account) return;
    const core::Json data = featureOf(*account);
    Myself& me = rt.myself();
    for (const auto& [id, count] : account->items) {
        auto item = core::make<UserItem>();
        item->id = id;
        item->count = count;
        item->timeExpired = core::jsonInt(core::member(core::member(data, "expiry"), std::to_string(id)));
        me.setItem(item);
    }
    // Both slots are set at each login, with 0 when nothing is stored, so an empty slot is cleared
    // and not left as it was.
    for (int64_t slot : {kCannonSlot, kHeadSlot})
        rt.appDelegate().setEquipped(slot, core::jsonInt(core::member(core::member(data, "equipped"), std::to_string(slot))));
    // This slot comes from the fish table's own feature data, not from the centre's "equipped"
    // map; equip and unwield do not write there.
    rt.appDelegate().setEquipped(
        kFishCannonSlot, core::jsonInt(core::member(core::member(account->features, kFishSkinsFeature), "equipped")));
    // Without a stored choice the record's present gender stays; reading the absent value as a
    // number would set 0.
    if (data.contains("gender")) me.SetGender(core::jsonInt(data["gender"]));
}

// ---- the daily cannon trial ----

namespace {
// The calendar day of this machine, as yyyymmdd.
int64_t dayOf(int64_t epoch) {
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 is (124+1900)*10000 + (2+1)*100
    // + 5 = 20240305. The number serves to compare days for equality; the difference of two is not
    // a count of days.
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}
constexpr const char* kDailyGunTaken = "今天的免费试用已领取，明天再来吧";
constexpr const char* kDailyGunNone = "今天没有可试用的炮台";
}  // namespace

// Reads without changing anything. An item outside the catalogue or an unknown account gets the
// refusal message. An account that never claimed has no stored day, which reads as 0 and so
// differs from today.
core::Json LocalUserCentre::dailyGun(int64_t userId, int64_t now) const {
    const Prototype* p = prototype(_dailyGunItem);
    auto account = _accounts->find(userId);
    if (!p || !account) return {{"IsSuccess", false}, {"Message", kDailyGunNone}};
    const core::Json& data = core::member(account->features, kFeature);
    return {{"IsSuccess", true},
            {"ItemId", p->itemId},
            {"ImageId", p->imageId},
            {"ItemName", p->name},
            {"Days", _dailyGunDays},
            {"Claimed", core::jsonInt(core::member(data, "dailyGunDay")) == dayOf(now)}};
}

// Takes today's trial in one update: the day mark, the new expiry and the item change together.
// Two flags sort the outcome: taken means today's was already claimed, while saved false without
// it means the update itself failed.
core::Json LocalUserCentre::claimDailyGun(int64_t userId, int64_t now) {
    const Prototype* p = prototype(_dailyGunItem);
    if (!p) return reply(false, kDailyGunNone);
    const int64_t today = dayOf(now);
    bool taken = false;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& data = featureOf(a);
        // The comma expression sets taken and then returns false, so the callback reports no
        // change while the reply can still name the reason.
        if (core::jsonInt(core::member(data, "dailyGunDay")) == today) return taken = true, false;
        data["dailyGunDay"] = today;
        const std::string id = std::to_string(p->itemId);
        // A trial runs from now, or on from a time still left.
        const int64_t until = std::max(now, core::jsonInt(core::member(core::member(data, "expiry"), id)));
        // With a 3-day trial, an expiry one day ahead becomes now + 4 days, while a past or absent
        // one becomes now + 3 days.
        data["expiry"][id] = until + _dailyGunDays * 86400;
        // Raises the count to 1 and no further: repeated trials lengthen the time of one item and
        // do not pile up copies.
        if (a.items[p->itemId] < 1) a.items[p->itemId] = 1;
        return true;
    });
    if (taken) return reply(false, kDailyGunTaken);
    if (!saved) return reply(false, kDailyGunNone);
    GC_LOG("local plaza: user {} took the daily trial of item {} for {} days", userId, p->itemId, _dailyGunDays);
    core::Json out = reply(true, "");
    // The prize list always holds one entry with count 1, even when the claim only prolonged an
    // item already held.
    out["Items"] = core::Json::array({{{"ItemType", rewardCode(RewardKind::Item)}, {"ItemId", p->itemId}, {"ItemCount", 1}, {"ItemName", p->name}}});
    out["Days"] = _dailyGunDays;
    return out;
}

// ---- plaza requests ----

int LocalUserCentre::modifyPassword(Runtime& rt, int64_t userId, const std::string& oldPwd, const std::string& newPwd) {
    auto account = _accounts->find(userId);
    // An account without a password digest has nothing to compare with, so it gets the general
    // failure and not the wrong-password code.
    if (!account || account->passwordDigest.empty() || newPwd.empty()) return kPwdFailed;
    // The account keeps the digest of the password's MD5 text, which is what a login sends.
    if (saltedDigest(account->salt, MD5String(oldPwd)) != account->passwordDigest) return kPwdIncorrect;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        a.passwordDigest = saltedDigest(a.salt, MD5String(newPwd));
        return true;
    });
    if (!saved) return kPwdFailed;
    // The live record holds the MD5 text, not the salted digest, and changes only once the account
    // is saved, so the two stay in step.
    rt.myself().SetPasswd(MD5String(newPwd));
    return kPwdOk;
}

// The order of the checks decides which code is returned: form, width, name in use, then the card.
// A bad name therefore never costs a card, because the card is taken in the same update that
// stores the name.
int LocalUserCentre::modifyNickname(Runtime& rt, int64_t userId, const std::string& nickname) {
    const bool invalid = nickname.empty() || std::any_of(nickname.begin(), nickname.end(), [](char c) {
                             // Where char is signed, the bytes of a Chinese character are negative
                             // and would pass as smaller than 0x20; the cast keeps such names
                             // valid and refuses only control bytes, DEL and the plain space.
                             const auto u = static_cast<unsigned char>(c);
                             return u < 0x20 || u == 0x7F || u == ' ';
                         });
    if (invalid) return kNickInvalid;
    if (textUnits(nickname) > kNicknameMaxUnits) return kNickTooLong;
    if (_accounts->nicknameTaken(nickname, userId)) return kNickExist;
    auto account = _accounts->find(userId);
    if (!account) return kNickFailed;
    // The first change is free; every later one takes a rename card.
    const bool needsCard = core::jsonTruthy(core::member(featureOf(*account), "renamed"));
    auto card = account->items.find(kRenameCard);
    if (needsCard && (card == account->items.end() || card->second <= 0)) return kNickNoItem;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        if (needsCard) a.items[kRenameCard] -= 1;
        // Set on every successful change, so the free first one cannot be used again.
        featureOf(a)["renamed"] = true;
        a.nickname = nickname;
        return true;
    });
    if (!saved) return kNickFailed;
    Myself& me = rt.myself();
    me.setNickname(nickname);
    // Mirrors the card taken from the account; the item pointer may be null when the live bag has
    // no such entry.
    if (auto* item = me.GetItemByID(kRenameCard); item && needsCard) item->count -= 1;
    GC_LOG("local plaza: user {} renamed", userId);
    return kNickOk;
}

// Accepts 0, 1 and 2 and silently ignores the rest. Only the account is written here; fillUser
// passes the value to the live record at login.
void LocalUserCentre::modifyGender(int64_t userId, int64_t gender) {
    if (gender < 0 || gender > 2) return;
    _accounts->update(userId, [&](LocalAccount& a) {
        featureOf(a)["gender"] = gender;
        return true;
    });
}

// Equips an item that is in the catalogue, made for the requested slot, held in a positive count
// and not expired. All refusals share one code, and the live slot is set after the account is
// saved.
int LocalUserCentre::equip(Runtime& rt, int64_t userId, int64_t slot, int64_t itemId, int64_t now) {
    const Prototype* p = prototype(itemId);
    auto account = _accounts->find(userId);
    if (!p || !account || p->equipSlotId != slot) return kEquipFailed;
    auto held = account->items.find(itemId);
    if (held == account->items.end() || held->second <= 0) return kEquipFailed;
    const int64_t expiry = core::jsonInt(core::member(core::member(featureOf(*account), "expiry"), std::to_string(itemId)));
    // Only countType 1 is bound by time, and an expiry of 0 means none is recorded. The last
    // second still counts: an expiry equal to now passes, one of now - 1 fails.
    if (p->countType == 1 && expiry != 0 && expiry < now) return kEquipFailed;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        featureOf(a)["equipped"][std::to_string(slot)] = itemId;
        return true;
    });
    if (!saved) return kEquipFailed;
    rt.appDelegate().setEquipped(slot, itemId);
    GC_LOG("local plaza: user {} equipped item {} in slot {}", userId, itemId, slot);
    return kEquipOk;
}

int LocalUserCentre::unwield(Runtime& rt, int64_t userId, int64_t slot) {
    // Only these two slots can be emptied here; the fish cannon slot is refused because its state
    // belongs to another feature.
    if (slot != kCannonSlot && slot != kHeadSlot) return kEquipFailed;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        // Stores 0 instead of erasing the entry; fillUser reads either as an empty slot. Emptying
        // an already empty slot succeeds.
        featureOf(a)["equipped"][std::to_string(slot)] = 0;
        return true;
    });
    if (!saved) return kEquipFailed;
    rt.appDelegate().setEquipped(slot, 0);
    return kEquipOk;
}

// ---- web replies ----

core::Json LocalUserCentre::sendSms(const std::string& tel) const {
    // No SMS leaves this machine: the deployment's code is the one accepted.
    if (!isMobileNumber(tel)) return reply(false, "手机号码格式不正确", "IsSucceed");
    return reply(true, "", "IsSucceed");
}

core::Json LocalUserCentre::bindMobile(int64_t userId, const std::string& code, const std::string& tel) {
    if (!isMobileNumber(tel)) return reply(false, "手机号码格式不正确");
    if (code != _smsCode) return reply(false, "验证码错误");
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        a.phone = tel;
        return true;
    });
    if (!saved) return reply(false, "绑定失败，请稍后再试");
    GC_LOG("local web: user {} bound a mobile number", userId);
    return reply(true, "");
}

// An unknown account and one with an empty phone give the same reply, so callers need only one
// case for "not bound".
core::Json LocalUserCentre::boundMobile(int64_t userId) const {
    auto account = _accounts->find(userId);
    if (!account || account->phone.empty()) return reply(false, "未绑定手机");
    core::Json out = reply(true, "");
    out["MobileNum"] = account->phone;
    return out;
}

core::Json LocalUserCentre::captchaPicture() {
    // A small striped picture: the local captcha takes any answer, as the login's does.
    auto image = engine::Image::create(120, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            // Integer division makes squares of 10 pixels: at (0,0) the sum is 0 and the shade
            // 180, at (10,0) it is 1 and 230, at (10,10) it is 2 and 180 again. Blue and alpha
            // stay at 255.
            const uint8_t v = ((x / 10 + y / 10) % 2) ? 230 : 180;
            image->setPixel(x, y, {v, v, 255, 255});
        }
    return core::Json{{"IsSuccess", true}, {"Message", ""}, {"Base64Str", engine::base64Encode(image->encodePNG())}};
}

core::Json LocalUserCentre::validateCode(const std::string& answer, const std::string& tel) const {
    if (!isMobileNumber(tel)) return reply(false, "手机号码格式不正确");
    if (answer.empty()) return reply(false, "请输入图中的验证码");
    return reply(true, "验证码已发送");
}

// Turns a guest into a normal account named by its mobile number. Each check returns its own
// message, and nothing is written until all have passed.
core::Json LocalUserCentre::guestNormal(int64_t userId, const std::string& userName, const std::string& passwordMd5,
                                        const std::string& code) {
    auto account = _accounts->find(userId);
    if (!account || account->userType != UT_GUEST) return reply(false, "只有游客账号可以升级");
    if (!isMobileNumber(userName)) return reply(false, "手机号码格式不正确");
    if (code != _smsCode) return reply(false, "验证码错误");
    if (passwordMd5.empty()) return reply(false, "请输入密码");
    if (_accounts->accountNameTaken(userName)) return reply(false, "该手机号已注册");
    // The number becomes the account's name and its bound phone. The bank
    // password is the deployment's default, the one the client records after
    // an upgrade (hall.defaultBankPassword, checked equal to it). The gifts
    // come with the upgrade, in the same change.
    const std::string bankDigest = _accounts->defaultBankPasswordDigest(account->salt);
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        a.account = userName;
        a.phone = userName;
        // The password arrives as MD5 text already, so it is only salted; hashing it again, as
        // modifyPassword does with plain text, would store a digest that no login matches.
        a.passwordDigest = saltedDigest(a.salt, passwordMd5);
        a.bankPasswordDigest = bankDigest;
        // This change of type also keeps the gifts to one grant, since a repeated request fails
        // the guest check at the top.
        a.userType = UT_NORMAL;
        for (const core::Json& gift : _gifts) {
            const int64_t count = core::jsonInt(core::member(gift, "ItemCount"));
            // The default of -1 keeps a row without a type from being read as type 0. Rows that
            // are neither wealth nor an item with a positive id add nothing to the account.
            const int64_t type = core::jsonInt(core::member(gift, "ItemType"), -1);
            const int64_t itemId = core::jsonInt(core::member(gift, "itemId"));
            if (type == rewardCode(RewardKind::Wealth)) a.wealth += count;
            if (type == rewardCode(RewardKind::Item) && itemId > 0) a.items[itemId] += count;
        }
        return true;
    });
    if (!saved) return reply(false, "升级失败，请稍后再试");
    GC_LOG("local web: user {} upgraded from guest", userId);
    core::Json out = reply(true, "");
    out["GiftPkgItems"] = _gifts;
    return out;
}

core::Json LocalUserCentre::guestAccount(const std::string& serial) {
    // The serial is what logs the guest in, so it alone may ask. The password
    // is worked out from the serial and the account's salt each time, never
    // kept; the account logs in with it by name from then on.
    auto guest = _accounts->loginGuest(serial);
    if (serial.empty() || !guest) return reply(false, "游客账号不存在");
    // A name already given is kept; otherwise user 1005 becomes "yk1005". Asking again therefore
    // returns the same name.
    const std::string name = guest->account.empty() ? "yk" + std::to_string(guest->userId) : guest->account;
    // The first 10 characters of a digest over the salt and the serial, so the same guest gets the
    // same password each time. Changing the prefix text or the length would change the password
    // returned for existing guests.
    const std::string password = saltedDigest(guest->salt, "guest account:" + serial).substr(0, 10);
    const bool saved = _accounts->update(guest->userId, [&](LocalAccount& a) {
        a.account = name;
        a.passwordDigest = saltedDigest(a.salt, MD5String(password));
        return true;
    });
    if (!saved) return reply(false, "账号生成失败，请稍后再试");
    core::Json out = reply(true, "");
    out["UserName"] = name;
    out["PassWord"] = password;
    return out;
}

// Joins a random listed name with a number from 10 to 99, such as "name" and 57 to "name57", and
// returns the first one not in use. An empty result means there is no list or that eight tries all
// hit used names.
std::string LocalUserCentre::randomNickname() {
    if (_nicknames.empty()) return {};
    // Web requests share the one generator, and drawing from it changes its state, so draws must
    // not overlap. The name list needs no lock.
    std::lock_guard lock(_randomMutex);
    for (int tries = 0; tries < 8; ++tries) {
        std::string name = _nicknames[std::uniform_int_distribution<size_t>(0, _nicknames.size() - 1)(_random)];
        name += std::to_string(std::uniform_int_distribution<int>(10, 99)(_random));
        if (!_accounts->nicknameTaken(name, 0)) return name;
    }
    return {};
}

// ---- the feature ----

void installLocalUserCentre(LocalBackend& backend) {
    // Handlers capture the centre by shared pointer, so it lives as long as any of them. The plaza
    // is captured by reference and must outlive the handlers registered on it.
    auto centre = std::make_shared<LocalUserCentre>(backend.accounts, backend.features(LocalUserCentre::kFeature),
                                                    backend.web.smsCode());
    auto accounts = backend.accounts;
    LocalPlaza& plaza = backend.plaza;
    plaza.onLogin([centre](Runtime& rt, int64_t userId) { centre->fillUser(rt, userId, std::time(nullptr)); });

    using SE = PlazaSessionEventType;
    // A request with too few arguments yields an empty value in place of an out-of-range read,
    // leaving the refusal to the method's own checks.
    const auto arg = [](const Request& r, size_t i) { return i < r.args.size() ? r.args[i] : core::Value(); };
    plaza.serve("SendModifyPassword", [&plaza, centre, arg](Runtime& rt, const Request& r) {
        const int code = centre->modifyPassword(rt, plaza.loggedInUser(), arg(r, 0).toText(), arg(r, 1).toText());
        rt.plaza().dispatch(SE::EVENT_MODIFY_PASSWORD, {code});
    });
    plaza.serve("SendModifyNickname", [&plaza, centre, arg](Runtime& rt, const Request& r) {
        const int code = centre->modifyNickname(rt, plaza.loggedInUser(), arg(r, 0).toText());
        rt.plaza().dispatch(SE::EVENT_MODIFY_NICKNAME, {code});
        // A failure sends only the result code. After a success the nickname is already in the
        // live record, so the field is marked first and the update event then finds both ready.
        if (code != LocalUserCentre::kNickOk) return;
        rt.myself().markUpdated({USER_FIELD_NICKNAME});
        rt.plaza().dispatch(SE::EVENT_USER_UPDATE, {});
    });
    plaza.serve("SendModifyProfile", [&plaza, centre, arg](Runtime&, const Request& r) {
        const core::Value profile = arg(r, 0);
        const core::Json& gender = core::member(profile.json(), std::to_string(USER_ATTR_GENDER));
        // An absent gender must be skipped, because as a number it would read as 0, a valid
        // choice, and overwrite the stored one.
        if (!gender.is_null()) centre->modifyGender(plaza.loggedInUser(), core::jsonInt(gender));
    });
    plaza.serve("SendEquipSlotEquip", [&plaza, centre, arg](Runtime& rt, const Request& r) {
        const int code = centre->equip(rt, plaza.loggedInUser(), arg(r, 0).toInt(), arg(r, 1).toInt(), std::time(nullptr));
        rt.plaza().dispatch(SE::EVENT_EQUIP_SLOT_EQUIP, {code});
    });
    plaza.serve("SendEquipSlotUnwield", [&plaza, centre, arg](Runtime& rt, const Request& r) {
        rt.plaza().dispatch(SE::EVENT_EQUIP_SLOT_UNWIELD, {centre->unwield(rt, plaza.loggedInUser(), arg(r, 0).toInt())});
    });
    // The bag starts a held timed item that waits to be used. The local
    // accounts keep counts without running times, so there is nothing to
    // start: the request is only acknowledged in the log.
    plaza.serve("SendUseItem", [&plaza, accounts, arg](Runtime&, const Request& r) {
        const int64_t user = plaza.loggedInUser(), item = arg(r, 0).toInt();
        auto account = user ? accounts->find(user) : std::nullopt;
        // With nobody logged in, or an item the account has no entry for, the request ends without
        // a log line.
        if (!account || !account->items.count(item)) return;
        GC_LOG("local plaza: user {} used item {}", user, item);
    });

    using W = LocalWebService;
    W& web = backend.web;
    // The SMS and binding requests name the user as UserId and SessionKey.
    const auto signedIn = [accounts](const W::Call& c) -> int64_t {
        const int64_t user = c.number("UserId");
        return accounts->isSessionKey(user, c.text("SessionKey")) ? user : 0;
    };
    web.serve(W::Post, "/v2/Sms", W::Public, [centre, signedIn](const W::Call& c) {
        if (!signedIn(c)) return reply(false, kUserInfoSessionKey, "IsSucceed");
        return centre->sendSms(c.text("Tel"));
    });
    web.serve(W::Post, "/v2/BindMobile", W::Public, [centre, signedIn](const W::Call& c) {
        const int64_t user = signedIn(c);
        if (!user) return reply(false, kUserInfoSessionKey);
        return centre->bindMobile(user, c.text("Code"), c.text("Tel"));
    });
    web.serve(W::Get, "/v2/DailyGun", W::SignedIn, [centre](const W::Call& c) { return centre->dailyGun(c.user, std::time(nullptr)); });
    web.serve(W::Post, "/v2/DailyGun", W::SignedIn,
              [centre](const W::Call& c) { return centre->claimDailyGun(c.user, std::time(nullptr)); });
    web.serve(W::Get, "/v2/User/UserBindMobile", W::SignedIn, [centre](const W::Call& c) { return centre->boundMobile(c.user); });
    // The picture request names the user in lower case; the picture itself is no secret.
    web.serve(W::Get, "/v2/Code/ValidateCode", W::Public, [](const W::Call&) { return LocalUserCentre::captchaPicture(); });
    web.serve(W::Post, "/v2/Code/ValidateCode", W::SignedIn,
              [centre](const W::Call& c) { return centre->validateCode(c.text("ValidateCode"), c.text("Tel")); });
    web.serve(W::Post, "/v2/user/GuestNormal", W::SignedIn, [centre](const W::Call& c) {
        return centre->guestNormal(c.user, c.text("UserName"), c.text("Password"), c.text("VerifyCode"));
    });
    // The guest's serial travels in the body, never in the address.
    web.serve(W::Post, "/v2/User/Guest/GenerateAccountAndPwd", W::Public,
              [centre](const W::Call& c) { return centre->guestAccount(c.text("ClientKey")); });
    // Served raw because the body is the bare name as text, not a JSON reply; when no free name
    // was found it is an empty body, still with status 200.
    web.serveRaw(W::Get, "/v2/User/RandomNick", W::SignedIn, [centre](const W::Call&) {
        return W::Raw{200, centre->randomNickname(), "text/plain; charset=utf-8"};
    });
}

}  // namespace runtime::local

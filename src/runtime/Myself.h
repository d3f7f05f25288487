#pragma once
// The logged-in user's record as the plaza keeps it: identity, wealth,
// items, quests, friends, VIP standing and private game boxes. The backend
// fills it and marks which fields an update touched before raising
// EVENT_USER_UPDATE.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "core/Ref.h"
#include "runtime/AristocratInfo.h"
#include "runtime/Contact.h"
#include "runtime/GameBoxInfo.h"
#include "runtime/Quest.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/UserItem.h"

namespace runtime {

class Myself : public core::Ref {
public:
    template <class T>
    using ById = std::map<int64_t, core::RefPtr<T>>;

    int64_t GetId() const { return _id; }
    const std::string& GetSessionKey() const { return _sessionKey; }
    const std::string& GetAccount() const { return _account; }
    const std::string& GetNickname() const { return _nickname; }
    const std::string& GetSignature() const { return _signature; }
    int64_t GetWealth() const { return _wealth; }
    int64_t GetGold() const { return _gold; }
    int64_t GetDiamond() const { return _diamond; }
    int64_t GetAwardTicket() const { return _awardTicket; }
    int64_t GetFaceId() const { return _faceId; }
    int64_t GetCustomFace() const { return _customFace; }
    int GetUserType() const { return _userType; }
    int GetLoginType() const { return _loginType; }
    int64_t GetGenderType() const { return _gender; }
    int64_t GetGuardianType() const { return _guardianType; }
    bool IsBindMobile() const { return !_bindMobile.empty(); }
    const std::string& GetBindMobile() const { return _bindMobile; }
    // GetBindMobile, GetAristocratInfoById and GetQuests are missing from some
    // runtimes; callers test for them and take their fallback.
    bool hasBindMobile() const { return _hasBindMobile; }
    bool hasAristocratInfo() const { return _hasAristocratInfo; }
    bool hasQuests() const { return _hasQuests; }
    void setOptionalOperations(bool bindMobile, bool aristocratInfo, bool quests) {
        _hasBindMobile = bindMobile;
        _hasAristocratInfo = aristocratInfo;
        _hasQuests = quests;
    }
    // The MD5 text of the password, and the bank password ("" = none).
    const std::string& GetPasswd() const { return _passwd; }
    const std::string& GetBankPasswd() const { return _bankPasswd; }

    // Local changes only; the plaza is told through its own requests.
    void SetUserType(int type) { _userType = type; }
    void SetGender(int64_t gender) { _gender = gender; }
    // The digest is what the plaza takes as the password, so it is masked in logs like one.
    void SetPasswd(std::string md5);
    void SetBankPasswd(std::string text);

    bool IsFieldUpdate(int field) const { return _updatedFields.count(field) != 0; }
    UserItem* GetItemByID(int64_t id) const;
    const ById<UserItem>& items() const { return _items; }
    const ById<Quest>& GetQuests() const { return _quests; }
    const ById<Contact>& GetContacts() const { return _contacts; }
    AristocratInfo* GetAristocratInfoById(int64_t schemeId) const;
    const ById<GameBoxInfo>& GetGameboxInfoMap() const { return _gameBoxes; }
    GameBoxInfo* FindGameBoxInfo(int64_t boxCode) const;

    // Filled by the backend. The session key is masked in every log line.
    void setId(int64_t id) { _id = id; }
    void setSessionKey(std::string key);
    void setAccount(std::string account) { _account = std::move(account); }
    void setNickname(std::string name) { _nickname = std::move(name); }
    void setSignature(std::string text) { _signature = std::move(text); }
    void setWealth(int64_t v) { _wealth = v; }
    void setGold(int64_t v) { _gold = v; }
    void setDiamond(int64_t v) { _diamond = v; }
    void setAwardTicket(int64_t v) { _awardTicket = v; }
    void setFace(int64_t faceId, int64_t customFace) { _faceId = faceId; _customFace = customFace; }
    void setLoginType(int type) { _loginType = type; }
    void setGuardianType(int64_t type) { _guardianType = type; }
    void setBindMobile(std::string number) { _bindMobile = std::move(number); }
    void setItem(core::RefPtr<UserItem> item);
    void removeItem(int64_t id) { _items.erase(id); }
    void setQuest(core::RefPtr<Quest> quest);
    void setContact(core::RefPtr<Contact> contact);
    void removeContact(int64_t id) { _contacts.erase(id); }
    void setAristocratInfo(int64_t schemeId, core::RefPtr<AristocratInfo> info);
    void setGameBox(core::RefPtr<GameBoxInfo> box);
    // Fields touched by the update about to be raised; replaces the previous set.
    void markUpdated(std::set<int> fields) { _updatedFields = std::move(fields); }
    // Back to an empty record (logout).
    void clear();

private:
    int64_t _id = 0;
    std::string _sessionKey, _account, _nickname, _signature;
    int64_t _wealth = 0, _gold = 0, _diamond = 0, _awardTicket = 0;
    int64_t _faceId = 0, _customFace = 0;
    int _userType = UT_NORMAL;
    int _loginType = LOGIN_T_GUEST;
    int64_t _gender = 0, _guardianType = 0;
    std::string _bindMobile;
    bool _hasBindMobile = true, _hasAristocratInfo = true, _hasQuests = true;
    std::string _passwd, _bankPasswd;
    std::set<int> _updatedFields;
    ById<UserItem> _items;
    ById<Quest> _quests;
    ById<Contact> _contacts;
    ById<AristocratInfo> _aristocrats;
    ById<GameBoxInfo> _gameBoxes;
};

extern Myself* theMyself;

}  // namespace runtime

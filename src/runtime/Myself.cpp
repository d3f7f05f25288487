/*
 * Keeps the user's record in maps keyed by id and hands out plain pointers into them. Such a
 * pointer holds no reference, so it lasts only as long as the map or another owner keeps the
 * entry. Secrets are registered for log masking before they are stored.
 */
#include "runtime/Myself.h"

#include "core/Log.h"

namespace runtime {

Myself* theMyself = nullptr;

namespace {
template <class T>
T* findIn(const Myself::ById<T>& map, int64_t id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}
}  // namespace

void Myself::SetBankPasswd(std::string text) {
    if (!text.empty()) core::addSecretLiteral(text);
    _bankPasswd = std::move(text);
}

void Myself::SetPasswd(std::string md5) {
    if (!md5.empty()) core::addSecretLiteral(md5);
    _passwd = std::move(md5);
}

void Myself::setSessionKey(std::string key) {
    if (!key.empty()) core::addSecretLiteral(key);
    _sessionKey = std::move(key);
}

UserItem* Myself::GetItemByID(int64_t id) const { return findIn(_items, id); }
AristocratInfo* Myself::GetAristocratInfoById(int64_t schemeId) const { return findIn(_aristocrats, schemeId); }
GameBoxInfo* Myself::FindGameBoxInfo(int64_t boxCode) const { return findIn(_gameBoxes, boxCode); }

// Filed under the item's own id, so a second item with that id replaces the first; null is
// ignored.
void Myself::setItem(core::RefPtr<UserItem> item) {
    if (item) _items[item->id] = item;
}
void Myself::setQuest(core::RefPtr<Quest> quest) {
    if (quest) _quests[quest->id] = quest;
}
void Myself::setContact(core::RefPtr<Contact> contact) {
    if (contact) _contacts[contact->id] = contact;
}
// Unlike the other setters, null here removes the entry.
void Myself::setAristocratInfo(int64_t schemeId, core::RefPtr<AristocratInfo> info) {
    if (info) _aristocrats[schemeId] = info;
    else _aristocrats.erase(schemeId);
}
void Myself::setGameBox(core::RefPtr<GameBoxInfo> box) {
    if (box) _gameBoxes[box->boxCode] = box;
}

// The flags from setOptionalOperations stay as they are, because they describe the runtime and not
// the user.
void Myself::clear() {
    _id = 0;
    _sessionKey.clear(); _account.clear(); _nickname.clear(); _signature.clear();
    _wealth = _gold = _diamond = _awardTicket = 0;
    _faceId = _customFace = 0;
    _userType = UT_NORMAL;
    _loginType = LOGIN_T_GUEST;
    _gender = _guardianType = 0;
    _bindMobile.clear(); _passwd.clear(); _bankPasswd.clear();
    _updatedFields.clear();
    _items.clear(); _quests.clear(); _contacts.clear(); _aristocrats.clear(); _gameBoxes.clear();
}

}  // namespace runtime

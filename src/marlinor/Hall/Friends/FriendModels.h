#pragma once
// The friends area's rules without a screen: the leave-time text, the sort
// modes of the friend and application lists, the clear-by-days choice, the
// friend-application queue of the session store, the recommended users'
// order and state, and the message board's send cooldown. The screens of
// marlinor/Hall/Friends show what these decide.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "runtime/Contact.h"

namespace marlinor::friends {

// "N分钟前" .. "30天前" for the minutes since a logout.
std::string leaveTimeText(int64_t minutes);
// Minutes since logout: 1 for a logout time of 0, else the difference rounded up, at least 1.
int64_t leaveMinutes(int64_t serverTime, int64_t logoutTime);
inline std::string getLeaveTime(int64_t serverTime, int64_t logoutTime) {
    return leaveTimeText(leaveMinutes(serverTime, logoutTime));
}

// The signature "hello world" is the server's default: no motto set.
inline constexpr const char* kNoMotto = "hello world";
// Every line feed and carriage return removed.
std::string deleteNewLineCharForStr(std::string text);
// Carriage returns removed (nicknames).
std::string withoutReturns(std::string text);
// A motto as a list row shows it: the default motto for "hello world",
// else shortened to 22 units (cut at 20) without line breaks.
std::string rowMotto(const std::string& signature);
// A nickname as a list row shows it: without carriage returns, 10 units (cut at 7).
std::string rowName(const std::string& nickname);

// The sort control: four modes, two toggles, and the images each shows.
class SortWay {
public:
    int mode() const { return _mode; }
    void pressLoginTime();
    void pressNoble();
    // Entering the applications page.
    void resetToLogin() {
        _mode = 1;
        _loadAdd = true;
    }
    struct Images {
        std::string indicator, loginButton, nobleButton;
    };
    Images images(bool applicationsPage) const;

private:
    int _mode = 1;
    bool _loadAdd = true, _nobleAdd = true;
};

using Contacts = std::vector<core::RefPtr<runtime::Contact>>;
// Online first, then never logged out, then by logout time latest first; stable.
Contacts loadSelect(Contacts friends);
// By noble level, highest first; stable.
Contacts nobleSelect(Contacts friends);
// The friend list in the order of a sort mode.
Contacts findSelectWay(const Contacts& friends, int mode);
// The applications (records of verifyContacts) in the order of a sort mode.
core::Json findSelectWay(const core::Json& applications, int mode);

// Ids of the friends whose logout lies at least `days` whole days back
// (a logout time of 0 never matches; being online is not looked at).
std::vector<int64_t> friendsToClear(const Contacts& friends, int64_t serverTime, int64_t days);

// The application queue of the session store: pending (newest first, at most
// the limit), waiting beyond the limit, and every application taken in.
class ApplicationQueue {
public:
    ApplicationQueue(core::Json& pending, core::Json& waiting, core::Json& taken, int64_t limit)
        : _pending(pending), _waiting(waiting), _taken(taken), _limit(limit) {}
    // One answered application leaves the pending list (an agreement: the waiting list too).
    void deleteApplyById(int64_t userId, bool agreed);
    // Free places of the pending list taken from the waiting list, newest
    // first; an applicant already pending is not put in twice.
    void checkCanInsertExpApply();
    // The applicants to refuse for refuse-all: every application taken in
    // that is still pending, once each, in arrival order; the pending and
    // taken lists are then emptied (the waiting list stays).
    std::vector<int64_t> refuseAll();
    // Agree-all: the applicants processed until the friend limit is met (the
    // count taken now, at the tap), each removed as agreed; the rest stay.
    struct AgreeAll {
        std::vector<int64_t> agreed;
        bool limitReached = false;
    };
    AgreeAll agreeAll(int mode, int64_t friendCount, int64_t friendLimit);

private:
    core::Json& _pending;
    core::Json& _waiting;
    core::Json& _taken;
    int64_t _limit;
};

// A recommended user of the micro-service, as the finder shows it.
enum class Presence { Online, LeftAt, NeverSeen };
// Both dates 0: never seen; a logout after the last login: left at the
// logout; a login after the last logout: online.
Presence presenceOf(const core::Json& recommended);
// Online users first, then those who left, then the never seen; each group in answer order.
core::Json sortRecommondUsers(const core::Json& friendList);

// The board's send cooldown: the first after opening lasts 2 s, every later 6 s.
class SendCooldown {
public:
    bool allowed() const { return _allowed; }
    // A send was made: sending waits for the timer.
    void sent() { _allowed = false; }
    // One tick of the one-second timer; true when the timer should stop.
    bool tick();

private:
    bool _allowed = true;
    int _counter = 1;
};

// The send check of the friend-info gift: nullopt when the present may go,
// else what stops it ("choose", "wealth").
enum class GiftCheck { Send, Choose, NeedWealth };
GiftCheck checkGift(std::optional<int64_t> price, int64_t wealth);

}  // namespace marlinor::friends

/*
 * Plays the server for match rooms: handlers registered on the plaza answer a room session's
 * connection, login, sign-up, quit and entry requests with session events. They share one Matches
 * record, which holds a MatchRoomState per room id. A room's first login builds its match and
 * instance, and sign-up and quit do nothing to a room without that instance. Between requests a
 * frame-inbox poller runs tick(), which counts the seconds down and sends the near-start notice.
 */
#include "runtime/local/LocalMatch.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {

using Ev = RoomSessionEventType;
constexpr int64_t kDefaultStartSeconds = 90;

// What the match of one room keeps while the client runs.
struct MatchRoomState {
    // Match and instance stay null until the room's first login. Other handlers reach the state
    // through operator[], so an entry may exist that has neither.
    core::RefPtr<MatchInfo> match;
    core::RefPtr<MatchInstance> instance;
    double startsAt = 0;  // client time of the start
    double noticeAt = -1;  // client time of the near-start notice, -1 for none
    // Weak, because this state outlives a visit to the room; each login puts its own session here.
    core::WeakRef<RoomSession> session;
};

struct Matches {
    std::map<int64_t, MatchRoomState> rooms;
    std::map<int64_t, int64_t> noticeIn;  // room id -> seconds from the sign-up to the notice
    int poller = 0;
    // Runs when the last plaza handler holding the shared record is gone. An id of 0 means no
    // poller was registered.
    ~Matches() {
        if (poller) core::theFrameInbox().removePoller(poller);
    }
};

// Gives null when the source is gone or is not a room session; isMatchRoom() accepts that null.
RoomSession* sessionOf(const Request& r) { return dynamic_cast<RoomSession*>(r.source.lock().get()); }

// Each link is tested before the next is used, so a session without a room or room information
// simply counts as no match room.
bool isMatchRoom(const RoomSession* s) {
    return s && s->GetGameRoom() && s->GetGameRoom()->GetRoomInfo() &&
           s->GetGameRoom()->GetRoomInfo()->GetScoreType() == ScoreType::MATCH;
}

// The seconds left run down with the client clock; the notice goes out once.
void tick(Matches& m) {
    const double now = core::theClock().now();
    for (auto& [roomId, state] : m.rooms) {
        // An entry made by operator[] before any login has nothing to count down.
        if (!state.instance) continue;
        // Adding 0.999 before the cast cuts the fraction rounds a started second up: 89.4 seconds
        // left give 90.399 and show as 90. After the start the sum goes negative and max() holds
        // it at 0.
        state.instance->remainSeconds = std::max<int64_t>(0, static_cast<int64_t>(state.startsAt - now + 0.999));
        auto session = state.session.lock();
        // With no live session the time stays set, so a due notice waits for the next login to
        // supply one.
        if (state.noticeAt >= 0 && now >= state.noticeAt && session) {
            // Back to -1, so later ticks skip it until another sign-up sets a time.
            state.noticeAt = -1;
            GC_LOG("local plaza: match room {} says its start is near", roomId);
            session->dispatch(Ev::EVENT_ROOM_MSG, {core::Value(int64_t{MSG_TYPE_SYSTEM}), core::Value(int64_t{MSG_FLAG_SHOW_INFO}),
                                                   core::Value("比赛即将开始")});
        }
    }
}

}  // namespace

// Setting the score type is what makes isMatchRoom() accept the room later. validTime becomes an
// absolute epoch second here, and the login turns it back into seconds left.
void readMatchRoom(RoomInfo& room, const core::Json& m) {
    room.scoreType = ScoreType::MATCH;
    room.matchStage = core::jsonInt(core::member(m, "stage"), 2);
    room.matchMode = core::jsonInt(core::member(m, "mode"));
    room.matchSignMode = core::jsonInt(core::member(m, "signMode"));
    room.matchSignValue = core::jsonInt(core::member(m, "signValue"));
    room.matchFeeType = core::jsonInt(core::member(m, "feeType"));
    room.matchFeeValue = core::jsonInt(core::member(m, "feeValue"));
    room.matchFeeCount = core::jsonInt(core::member(m, "feeCount"));
    room.matchName = core::jsonText(core::member(m, "matchName"));
    room.rewardDetail = core::jsonText(core::member(m, "rewardDetail"));
    room.matchDetail = core::jsonText(core::member(m, "matchDetail"));
    room.matcherCount = core::jsonInt(core::member(m, "matchers"));
    // The start, when the room names one, is that many seconds after the tree is sent (the login).
    if (const core::Json& in = core::member(m, "startInSeconds"); in.is_number())
        room.validTime = core::theClock().epochSeconds() + core::jsonInt(in);
}

void installLocalMatch(LocalBackend& backend) {
    auto matches = std::make_shared<Matches>();
    // Per room: the notice after a sign-up, from the deployment's "match" feature
    // ({"rooms": {"<room id>": {"noticeAfterSignSeconds": n}}}).
    const core::Json& rooms = core::member(backend.features("match"), "rooms");
    if (rooms.is_object())
        for (auto it = rooms.begin(); it != rooms.end(); ++it) {
            const int64_t id = std::atoll(it.key().c_str());
            // An entry without the number gets 3 seconds, the same wait the sign-up uses for a
            // room with no entry.
            matches->noticeIn[id] = core::jsonInt(core::member(it.value(), "noticeAfterSignSeconds"), 3);
        }
    // The poller holds the record weakly. A strong pointer here would keep Matches alive for as
    // long as the poller is registered, and its destructor, which removes the poller, would never
    // run.
    matches->poller = core::theFrameInbox().addPoller([weak = std::weak_ptr<Matches>(matches)] {
        if (auto m = weak.lock()) tick(*m);
    });
    LocalPlaza& plaza = backend.plaza;
    plaza.serve("Connect", [](Runtime&, const Request& r) {
        auto* s = sessionOf(r);
        if (!isMatchRoom(s)) {
            GC_LOG("local plaza: a room connection only a match room answers, left unanswered");
            return;
        }
        // Opened before the event goes out, so that a listener already finds the session open.
        s->setClosed(false);
        s->dispatch(Ev::EVENT_CONNECT_SUCCESS, {});
    });
    // One handler serves all four kinds of room login. It reads no credentials from the request:
    // the user is the one the plaza has logged in.
    auto login = [matches, &plaza](Runtime&, const Request& r) {
        auto* s = sessionOf(r);
        if (!isMatchRoom(s)) return;
        const int64_t roomId = s->GetId();
        auto& state = matches->rooms[roomId];
        // Built once per room. A later login finds the same match and start time, so coming back
        // does not restart the countdown.
        if (!state.match) {
            state.match = core::make<MatchInfo>();
            state.instance = core::make<MatchInstance>();
            state.instance->index = 0;
            state.instance->matchStage = s->GetGameRoom()->GetRoomInfo()->GetMatchStage();
            state.match->instances.push_back(state.instance);
            // The room's start time, counted on the client clock from here; a room
            // without one starts kDefaultStartSeconds after the first login.
            const int64_t valid = s->GetGameRoom()->GetRoomInfo()->GetValidTime();
            // With a validTime of 1060 and an epoch time of 1020, 40 seconds are left. A start
            // already past gives a negative number, which tick() shows as 0.
            const int64_t in = valid > 0 ? valid - core::theClock().epochSeconds() : kDefaultStartSeconds;
            state.startsAt = core::theClock().now() + static_cast<double>(in);
            // Fills remainSeconds at once, so listeners of the login events below do not see an
            // instance whose countdown has not been worked out.
            tick(*matches);
        }
        state.session = core::WeakRef<RoomSession>(s);
        auto user = core::make<RoomUser>();
        user->id = plaza.loggedInUser();
        // User, match and server time are put on the session before the two events, because
        // listeners may read them as soon as they are told.
        s->setMyself(user);
        s->setMatch(state.match);
        s->setServerTime(core::theClock().epochSeconds());
        GC_LOG("local plaza: user {} logged in to match room {}", user->id, roomId);
        s->dispatch(Ev::EVENT_LOGIN_SUCCESS, {});
        s->dispatch(Ev::EVENT_INFO_INIT_FINISHED, {});
    };
    for (const char* name : {"SendLogin", "SendGuestLogin", "SendLoginWithToken", "SendThirdPlatformLogin"}) plaza.serve(name, login);
    plaza.serve("SendUserSignMatch", [matches](Runtime&, const Request& r) {
        auto* s = sessionOf(r);
        if (!isMatchRoom(s) || !s->GetMyself()) return;
        auto& state = matches->rooms[s->GetId()];
        if (!state.instance) return;
        // This link marks the user as signed up; SendQuitMatch tests it before it takes anyone off
        // the count.
        s->GetMyself()->matchInstance = state.instance;
        ++state.instance->matcherCount;
        const auto it = matches->noticeIn.find(s->GetId());
        // Signing up at client time 100 with a wait of 5 sets the notice for 105; a room without
        // an entry gets 103.
        state.noticeAt = core::theClock().now() + (it != matches->noticeIn.end() ? it->second : 3);
        GC_LOG("local plaza: user {} signed up for match room {}", s->GetMyself()->GetId(), s->GetId());
        s->dispatch(Ev::EVENT_SIGN_MATCH, {core::Value(int64_t{0})});
    });
    plaza.serve("SendQuitMatch", [matches](Runtime&, const Request& r) {
        auto* s = sessionOf(r);
        if (!isMatchRoom(s) || !s->GetMyself()) return;
        // Only a user who is signed up lowers the count and cancels the pending notice. The quit
        // event below is sent either way, so the caller gets its answer.
        if (auto& state = matches->rooms[s->GetId()]; state.instance && s->GetMyself()->matchInstance) {
            --state.instance->matcherCount;
            state.noticeAt = -1;
        }
        s->GetMyself()->matchInstance = nullptr;
        s->dispatch(Ev::EVENT_QUIT_MATCH, {core::Value(int64_t{0})});
    });
    // The confirmation is only logged; no state changes and no event follows.
    plaza.serve("SendConfirmEntryMatch", [](Runtime&, const Request& r) {
        if (auto* s = sessionOf(r)) GC_LOG("local plaza: entry into match room {} confirmed", s->GetId());
    });
}

}  // namespace runtime::local

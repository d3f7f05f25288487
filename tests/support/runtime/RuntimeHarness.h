#pragma once
// The runtime half of the test harness: a fresh runtime over a scripted
// backend, bound to the globals for the life of the harness, with an
// in-memory credential store and a private user-data folder. Tests say what
// the plaza answers and what was last asked, in one line each.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Runtime.h"
#include "runtime/WaitingLayer.h"
#include "support/runtime/ScriptedBackend.h"

namespace support {

struct LoginUser {
    int64_t userId = 10001;
    std::string nickname = "玩家";
    std::string sessionKey = "0123456789abcdef0123456789abcdef";
    int64_t wealth = 5000;
    int userType = runtime::UT_NORMAL;
};

class RuntimeHarness {
public:
    RuntimeHarness();
    ~RuntimeHarness();

    runtime::Runtime& rt() { return *_runtime; }
    ScriptedBackend& backend() { return _backend; }
    runtime::MemoryCredentialStore& credentials() { return *_credentials; }
    // A private folder, removed with the harness.
    const std::filesystem::path& dataDir() const { return _dir; }

    // Delivers what arrived since the last frame (the director's first frame step).
    void deliver();

    // "The last request was SendQueryRoomsInfo with (3, 7)": "SendQueryRoomsInfo([3,7])".
    std::string lastRequest() const { return _backend.lastRequest(); }

    // The plaza answers a login: the user record is filled, the user's folder
    // chosen, then EVENT_LOGIN_SUCCESS and EVENT_PLAZA_INIT_FINISHED are raised
    // (delivered at the next frame).
    void plazaAnswersLoginSuccess(const LoginUser& user = {});
    template <class... A>
    void plazaRaises(runtime::PlazaSessionEventType type, A&&... values) {
        raises(_runtime->plaza(), type, std::forward<A>(values)...);
    }
    // The plaza's answer, raised and delivered at once (the hub and the asker have heard it).
    template <class... A>
    void plazaAnswers(runtime::PlazaSessionEventType type, A&&... values) {
        plazaRaises(type, std::forward<A>(values)...);
        deliver();
    }
    // Any source: h.raises(h.rt().roomController(), EVENT_ENTER_GAMEBOX_ERROR, 1, "满").
    template <class S, class E, class... A>
    void raises(S& source, E type, A&&... values) {
        source.raise(type, core::Args{core::Value(std::forward<A>(values))...});
    }

    // What the player sees of the runtime's own layers, on a fresh director
    // (reset with the harness). The running scene, made empty first when there is none.
    engine::Scene* scene();
    // One frame of dt seconds on the manual clock; frames of 1/60 s until seconds have passed.
    void tick(double dt = 1.0 / 60);
    void advance(double seconds);
    // A tap at the centre of a node (a button of a message box), through the touch dispatcher.
    void tap(engine::Node* node);
    void pressBack();
    // The message boxes on the running scene, bottom first; the top one or nullptr
    // (with or without a harness).
    static std::vector<runtime::MessageBoxLayer*> messageBoxes();
    static runtime::MessageBoxLayer* topMessageBox();
    // The player answers the top box by tapping its button for result
    // (MSGBOX_RESULT_OK or MSGBOX_RESULT_CANCEL); a failure when there is no such box or button.
    void answerMessageBox(int result);
    // The shared waiting indicator while shown.
    runtime::WaitingLayer* waitingLayer() const { return runtime::WaitingLayer::shared(); }

    // The user sits in a room: its room information (kept or made), a session
    // from the session manager whose own user has the user's id, held by the
    // room controller and by the game runtime as the running game's session.
    runtime::RoomSession* userIsInRoom(int64_t roomId, int64_t gameId = 416);
    // The game ended: the session is closed and removed, the room controller holds
    // none and no game runs (the game runtime keeps it until _Reset, as the real one does).
    void userLeavesRoom();

    // A game tree of one station holding rooms; returns the station.
    runtime::GameTreeNode* addStation(int64_t stationId);
    runtime::GameTreeNode* addRoom(runtime::GameTreeNode* parent, int64_t roomId,
                                   runtime::ScoreType scoreType = runtime::ScoreType::WEALTH, int64_t minScore = 0,
                                   int64_t maxScore = 0);

private:
    ScriptedBackend _backend;
    std::shared_ptr<runtime::MemoryCredentialStore> _credentials;
    std::filesystem::path _dir;
    std::unique_ptr<runtime::Runtime> _runtime;
};

}  // namespace support

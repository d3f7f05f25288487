/*
 * Builds a runtime on the scripted backend and plays the plaza's and the player's parts against
 * it. Login and room helpers write straight into the runtime's own objects, and plaza events then
 * go through the frame inbox, so listeners hear them only at deliver or a frame. Input helpers act
 * on the running scene through the engine's test helpers. Pointers to sessions, tree nodes and
 * boxes are handed out as plain borrowed pointers.
 */
#include "support/runtime/RuntimeHarness.h"



#include <gtest/gtest.h>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "support/engine/Frames.h"
#include "support/engine/ScratchWritable.h"

namespace support {

RuntimeHarness::RuntimeHarness()
    : _credentials(std::make_shared<runtime::MemoryCredentialStore>()), _dir(engine::test::freshFolder("gc-runtime")) {
    engine::Director::getInstance()->reset();
    _runtime = std::make_unique<runtime::Runtime>(_backend, _credentials, (_dir / "users").string());
    _runtime->bind();
}

// Events still queued when the harness ends name objects that are gone by
// then; the inbox drops them at its next delivery.
RuntimeHarness::~RuntimeHarness() {
    // Layers still shown (and their handlers) go before the runtime they may name.
    engine::Director::getInstance()->reset();
    // The runtime goes before its folder is removed, since its user data path lies inside it.
    _runtime.reset();
    core::clearSecretLiterals();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

void RuntimeHarness::deliver() { core::theFrameInbox().deliver(); }

// The user record, current user and finished flag are all set before the events are raised, so a
// listener that reads them at delivery finds the login complete.
void RuntimeHarness::plazaAnswersLoginSuccess(const LoginUser& user) {
    auto& me = _runtime->myself();
    me.setId(user.userId);
    me.setNickname(user.nickname);
    me.setSessionKey(user.sessionKey);
    me.setWealth(user.wealth);
    me.SetUserType(user.userType);
    _runtime->configMgr().setCurrentUser(user.userId);
    _runtime->plazaController().setPlazaInitFinished(true);
    _runtime->plaza().raise(runtime::PlazaSessionEventType::EVENT_LOGIN_SUCCESS);
    _runtime->plaza().raise(runtime::PlazaSessionEventType::EVENT_PLAZA_INIT_FINISHED);
}

runtime::RoomSession* RuntimeHarness::userIsInRoom(int64_t roomId, int64_t gameId) {
    auto& objects = _runtime->objectMgr();
    // A room already known keeps its own record, and gameId is then ignored: if room 5 was added
    // with game 410, userIsInRoom(5) leaves it at 410 and not the default 416.
    if (!objects.GetRoom(roomId)) {
        auto info = core::make<runtime::RoomInfo>();
        info->id = roomId;
        info->gameId = gameId;
        objects.addRoom(info);
    }
    runtime::RoomSession* session = _runtime->sessionMgr().CreateRoomSession(objects.GetRoom(roomId));
    // The id is copied at this moment, so the login should come first; a later change of user does
    // not reach this session.
    session->GetMyself()->id = _runtime->myself().GetId();
    core::RefPtr<runtime::RoomSession> held(session);
    _runtime->roomController().setRoomSession(held);
    _runtime->gameApp().setStarted(true, held);
    return session;
}

void RuntimeHarness::userLeavesRoom() {
    // The session's id is taken from the room controller, so removal has to come before the
    // controller is cleared. With no session held, only the clearing happens.
    if (auto* session = _runtime->roomController().GetRoomSession())
        _runtime->sessionMgr().RemoveRoomSession(session->GetId());
    _runtime->roomController().setRoomSession(nullptr);
    _runtime->gameApp().setStarted(false);
}

runtime::GameTreeNode* RuntimeHarness::addStation(int64_t stationId) {
    auto& objects = _runtime->objectMgr();
    // The root is made once, with id 0, and later calls add their stations beside the first under
    // it.
    if (!objects.GetGameTreeRoot()) objects.setGameTreeRoot(core::make<runtime::GameTreeNode>(runtime::GTI_STATION, 0));
    return objects.GetGameTreeRoot()->AddChild(core::make<runtime::GameTreeNode>(runtime::GTI_STATION, stationId));
}

// The same id goes into the object manager's record and the tree node, which ties the two
// together. The parent must not be null, and the record's game id is left at its default.
runtime::GameTreeNode* RuntimeHarness::addRoom(runtime::GameTreeNode* parent, int64_t roomId,
                                               runtime::ScoreType scoreType, int64_t minScore, int64_t maxScore) {
    auto info = core::make<runtime::RoomInfo>();
    info->id = roomId;
    info->scoreType = scoreType;
    info->minScore = minScore;
    info->maxScore = maxScore;
    _runtime->objectMgr().addRoom(info);
    return parent->AddChild(core::make<runtime::GameTreeNode>(runtime::GTI_ROOM, roomId));
}

engine::Scene* RuntimeHarness::scene() { return engine::test::runningScene(); }

void RuntimeHarness::tick(double dt) { engine::Director::getInstance()->tick(dt); }

void RuntimeHarness::advance(double seconds) { engine::test::advanceFrames(seconds); }

void RuntimeHarness::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    // The centre is worked out in the node's own space and then converted: a node of 100 by 40 is
    // tapped at its local point (50, 20).
    auto size = node->getContentSize();
    engine::test::tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void RuntimeHarness::pressBack() { engine::test::pressBackKey(); }

// Looks only at direct children of the scene, and gives an empty list when none is running instead
// of making one as scene() does.
std::vector<runtime::MessageBoxLayer*> RuntimeHarness::messageBoxes() {
    std::vector<runtime::MessageBoxLayer*> out;
    if (auto* running = engine::Director::getInstance()->getRunningScene())
        for (const auto& child : running->getChildren())
            if (auto* box = dynamic_cast<runtime::MessageBoxLayer*>(child.get())) out.push_back(box);
    return out;
}

runtime::MessageBoxLayer* RuntimeHarness::topMessageBox() {
    auto boxes = messageBoxes();
    return boxes.empty() ? nullptr : boxes.back();
}

// Any result other than MSGBOX_RESULT_OK looks for the cancel button. A failed check ends this
// call only, so the test itself goes on.
void RuntimeHarness::answerMessageBox(int result) {
    auto* box = topMessageBox();
    ASSERT_NE(box, nullptr) << "no message box is shown";
    auto* panel = box->getChildByName("panel");
    ASSERT_NE(panel, nullptr);
    auto* button = panel->getChildByName(result == runtime::MSGBOX_RESULT_OK ? "btn_ok" : "btn_cancel");
    ASSERT_NE(button, nullptr) << "the box \"" << box->getText() << "\" has no button for result " << result;
    tap(button);
}

}  // namespace support

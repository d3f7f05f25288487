#include "hall/uibehave_3/controller/RoomController.h"

#include <vector>

#include "hall/uibehave_3/config/ClientString.h"
#include "core/Log.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/ScriptMgr.h"
#include "runtime/WaitingLayer.h"

namespace hall {

namespace {

int64_t wealth() { return runtime::theMyself->GetWealth(); }

runtime::RoomInfo* roomInfoOf(const runtime::GameTreeNode* node) {
    if (!node || node->GetType() != runtime::GTI_ROOM) return nullptr;
    return runtime::theScriptMgr->GetRoomInfoPtr(node);
}

bool isFallbackKind(runtime::ScoreType kind) {
    return kind == runtime::ScoreType::NORMAL || kind == runtime::ScoreType::PRACTICE ||
           kind == runtime::ScoreType::HAPPYBEAN;
}

}  // namespace

bool RoomController::oldServer() const {
    // A runtime without the version query is taken as a current server.
    if (!runtime::thePlazaSession->hasServerProtoVer()) return false;
    return runtime::thePlazaSession->GetServerProtoVer() < kMinProtoVersion;
}

runtime::RoomInfo* RoomController::getRawRoomInfo(runtime::GameTreeNode* node) const {
    if (!node) return nullptr;
    if (node->GetType() == runtime::GTI_ROOM) return roomInfoOf(node);
    if (node->GetType() == runtime::GTI_STATION) return roomInfoOf(node->GetChild(0));
    return nullptr;
}

void RoomController::QueryEnterRoom(runtime::GameTreeNode* node) {
    if (oldServer()) {
        runtime::theRoomController->TryEnterRoom(node);
        return;
    }
    runtime::RoomInfo* room = getRawRoomInfo(node);
    if (!node || !room) return;
    if (room->GetScoreType() == runtime::ScoreType::WEALTH) {
        const int64_t w = wealth();
        if (runtime::isAboveMaxScore(*room, w)) {
            core::RefPtr<runtime::GameTreeNode> parent = node->GetParent();
            core::RefPtr<runtime::GameTreeNode> better;
            for (int64_t i = 0; parent && i < parent->GetChildCount(); ++i) {
                runtime::GameTreeNode* sibling = parent->GetChild(i);
                if (!sibling || sibling->GetId() == node->GetId()) continue;
                runtime::RoomInfo* info = getRawRoomInfo(sibling);
                if (info && runtime::admitsScore(*info, w)) {
                    better = sibling;
                    break;
                }
            }
            if (better) {
                runtime::MessageBoxLayer::show(std::string(ClientString::STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING),
                                               runtime::MSGBOX_TYPE_OK_CANCEL,
                                               [this, better](runtime::MessageBoxLayer* box) {
                                                   if (box->getResult() == runtime::MSGBOX_RESULT_OK)
                                                       queryRoomsInfo(better.get());
                                               });
                return;
            }
        } else if (w < room->GetMinScore()) {
            runtime::MessageBoxLayer::show(std::string(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE),
                                           runtime::MSGBOX_TYPE_OK_CANCEL, [this](runtime::MessageBoxLayer* box) {
                                               if (box->getResult() != runtime::MSGBOX_RESULT_OK) return;
                                               if (openRecharge) openRecharge();
                                               else GC_WARN("RoomController: no recharge screen to open");
                                           });
            return;
        }
    }
    queryRoomsInfo(node);
}

void RoomController::queryRoomsInfo(runtime::GameTreeNode* node) {
    if (!node) return;
    std::vector<int64_t> ids;
    auto addRoomChildren = [&] {
        for (int64_t i = 0; i < node->GetChildCount(); ++i)
            if (runtime::RoomInfo* info = roomInfoOf(node->GetChild(i))) ids.push_back(info->GetId());
    };
    if (node->GetType() == runtime::GTI_ROOM) {
        if (runtime::RoomInfo* own = roomInfoOf(node)) ids.push_back(own->GetId());
        if (node->HasOption(runtime::GT_NODE_OPT_FLAG_FAST_START) && node->HasChildren()) addRoomChildren();
    } else if (node->GetType() == runtime::GTI_STATION) {
        addRoomChildren();
    }
    if (ids.empty()) return;

    const int64_t query = ++_query;
    _treeNode = node;
    // A cancel drops the pending entry; so does the time-out: the player has
    // waited in vain and is no longer expecting to be taken into that room.
    runtime::WaitingLayer::show(true, true, kQueryTimeoutSeconds, [this, query](runtime::WaitingLayer* layer) {
        if (query != _query) return;
        const int result = layer->getResult();
        if (result == runtime::WAITINGLAYER_RESULT_CANCEL || result == runtime::WAITINGLAYER_RESULT_TIMEOUT)
            _treeNode = nullptr;
    });
    runtime::thePlazaSession->SendQueryRoomsInfo(ids);
}

void RoomController::EnterQueriedRoom() {
    if (!_treeNode) return;
    core::RefPtr<runtime::GameTreeNode> node = std::move(_treeNode);
    _treeNode = nullptr;
    runtime::theRoomController->TryEnterRoom(node.get());
}

void RoomController::QueryFastStartGame(runtime::GameTreeNode* node) {
    if (oldServer()) {
        runtime::theRoomController->FastStartGame(node);
        return;
    }
    if (!node || !node->HasChildren()) return;
    const int64_t w = wealth();
    runtime::GameTreeNode* chosen = nullptr;
    runtime::RoomInfo* fallback = nullptr;
    runtime::RoomInfo* last = nullptr;
    for (int64_t i = node->GetChildCount() - 1; i >= 0; --i) {
        runtime::GameTreeNode* child = node->GetChild(i);
        runtime::RoomInfo* info = roomInfoOf(child);
        if (!info) continue;
        last = info;
        if (info->GetScoreType() == runtime::ScoreType::WEALTH && runtime::admitsScore(*info, w)) {
            chosen = child;
            break;
        }
        if (!fallback && isFallbackKind(info->GetScoreType())) fallback = info;
    }
    if (chosen) {
        queryRoomsInfo(chosen);
        return;
    }
    if (fallback) enterRoom(fallback);
    else if (last) enterRoom(last);
}

void RoomController::enterRoom(runtime::RoomInfo* room) {
    if (!room) return;
    runtime::thePlazaController->setSelectGameId(room->GetGameId());
    runtime::theRoomController->EnterRoom(room);
}

}  // namespace hall

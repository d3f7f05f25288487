#pragma once
// A private game box (a table the user created or joined).
#include <cstdint>
#include <set>
#include <string>

#include "core/Ref.h"
#include "runtime/RuntimeDefines.h"

namespace runtime {

class GameBoxInfo : public core::Ref {
public:
    int64_t GetBoxCode() const { return boxCode; }
    int64_t GetGameId() const { return gameId; }
    const std::string& GetSettleContent() const { return settleContent; }
    int64_t GetCreateTime() const { return createTime; }
    int64_t GetTableFlag() const { return tableFlag; }
    int64_t GetUserCount() const { return userCount; }
    // The private-room fields the last update touched.
    bool HasUpdateMask(int field) const { return updateMask.count(field) != 0; }
    // Whether the last update changed any field.
    bool HasUpdateMask() const { return !updateMask.empty(); }

    int64_t boxCode = 0;
    int64_t gameId = 0;
    std::string settleContent;
    int64_t createTime = 0;
    int64_t tableFlag = BOX_TABLE_STATE_WAITING;
    int64_t userCount = 0;
    std::set<int> updateMask;
};

}  // namespace runtime

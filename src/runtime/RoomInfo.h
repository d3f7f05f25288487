/*
 * Holds one room's record as plain public fields, with getters for readers and two helpers that
 * test a score against the room's range. Whoever fills the record writes the fields directly, and
 * nothing here signals a change. The helpers read the current limits at each call, so a result
 * holds only until the limits are next written.
 */
#pragma once
// What the plaza tells about one room: identity, score rule and match state.
#include <cstdint>
#include <set>
#include <string>

#include "core/Ref.h"
#include "runtime/RuntimeDefines.h"

namespace runtime {

class RoomInfo : public core::Ref {
public:
    int64_t GetId() const { return id; }
    int64_t GetGameId() const { return gameId; }
    // The string getters return references into this record, so a caller that may outlive it, or
    // needs the old text after an update, must copy.
    const std::string& GetName() const { return name; }
    ScoreType GetScoreType() const { return scoreType; }
    int64_t GetMinScore() const { return minScore; }
    int64_t GetMaxScore() const { return maxScore; }
    const std::string& GetDisplayField1() const { return displayField1; }
    const std::string& GetDisplayField2() const { return displayField2; }
    int64_t GetMatchStage() const { return matchStage; }
    int64_t GetMatchMode() const { return matchMode; }
    int64_t GetMatchSignMode() const { return matchSignMode; }
    int64_t GetMatchSignValue() const { return matchSignValue; }
    int64_t GetMatcherCount() const { return matcherCount; }
    int64_t GetMatchFeeType() const { return matchFeeType; }
    int64_t GetMatchFeeValue() const { return matchFeeValue; }
    int64_t GetMatchFeeCount() const { return matchFeeCount; }
    const std::string& GetMatchName() const { return matchName; }
    const std::string& GetMatchDetail() const { return matchDetail; }
    const std::string& GetRewardDetail() const { return rewardDetail; }
    int64_t GetValidTime() const { return validTime; }
    int64_t GetInvalidTime() const { return invalidTime; }
    int64_t GetMinSignStageEndingMins() const { return minSignStageEndingMins; }
    // Which room fields the last update touched (the runtime's room field ids).
    bool IsFieldUpdate(int field) const { return updatedFields.count(field) != 0; }

    int64_t id = 0;
    int64_t gameId = 0;
    std::string name;
    ScoreType scoreType = ScoreType::WEALTH;
    int64_t minScore = 0;
    int64_t maxScore = 0;
    std::string displayField1, displayField2;
    int64_t matchStage = 0, matchMode = 0, matchSignMode = 0, matchSignValue = 0, matcherCount = 0;
    int64_t matchFeeType = 0, matchFeeValue = 0, matchFeeCount = 0;
    std::string matchName, matchDetail, rewardDetail;
    int64_t validTime = 0, invalidTime = 0, minSignStageEndingMins = 0;
    // Nothing here empties the set: an id stays reported by IsFieldUpdate until the writer clears
    // or replaces it.
    std::set<int> updatedFields;
};

// A room's score range. A highest score of 0 (or less) is no upper limit.
inline bool isAboveMaxScore(const RoomInfo& room, int64_t score) {
    // Without the first test the default maximum of 0 would put every positive score above the
    // limit. With a maximum of 500, a score of 500 is not above it and 501 is.
    return room.GetMaxScore() > 0 && score > room.GetMaxScore();
}
// Both ends are included. For a range of 100 to 500, 99 and 501 are refused while 100 and 500
// pass; with 100 and 0, anything from 100 up passes.
inline bool admitsScore(const RoomInfo& room, int64_t score) {
    return room.GetMinScore() <= score && !isAboveMaxScore(room, score);
}

}  // namespace runtime

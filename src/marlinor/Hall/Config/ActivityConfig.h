#pragma once
// The registry of the lobby's activities. The table names, per activity id,
// which status request the activity answers (`activityApi`: id -> {"request":
// "rewardshare" | "recall"}); the registry turns each into a function that
// sends it on the micro-service client and hands its answer, as (kind, count),
// to every handler registered for that id. Every request gets exactly one
// answer: a failed or unreadable reply answers (0, 0).
//
// The answer is read from the reply's `data`: `count` (pending things, 0 when
// absent) and `kind` (0 or absent: a plain red dot; else a tip with the count).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"

namespace marlinor {

class ActivityConfig {
public:
    using Handler = std::function<void(int64_t kind, int64_t count)>;

    static bool check(const core::Json& table, std::string& why);

    // The registry of the loaded table (made on first use; the start-ups bind it).
    static ActivityConfig* getInstance();
    static void deleteInstance();

    explicit ActivityConfig(const core::Json& table);

    // Activity id -> the function that sends its status request.
    const std::map<int64_t, std::function<void()>>& activityApi() const { return _activityApi; }

    // The owner is held weakly; one owner may register several ids, and
    // several owners the same id.
    void addEventHandler(core::Ref* owner, int64_t activityId, Handler handler);
    void removeEventHandler(const core::Ref* owner);
    // Hands an answer to every live handler of the id.
    void answer(int64_t activityId, int64_t kind, int64_t count);

private:
    struct Entry {
        core::WeakRef<core::Ref> owner;
        int64_t activityId;
        Handler handler;
    };
    void send(int64_t activityId, const std::string& request);

    std::map<int64_t, std::function<void()>> _activityApi;
    std::vector<Entry> _handlers;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace marlinor

#pragma once
// Which heroes the player owns and how the gallery lists them: owned are the
// default skin, every skin whose item the player holds and every
// time-limited skin the game server reports time left for; the rest are
// unowned. Both lists go by the hero order (more lit stars first, then the
// higher level). The list shows the equipped hero first (when the filter
// lets its type through), then the other owned heroes, then the unowned ones
// greyed, leaving out unowned time-limited heroes. A skin without a hero row
// is neither listed nor counted (one log line).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace marlinor {

class HeroRoster {
public:
    struct Listed {
        int64_t skinId = 0;
        bool owned = false;
    };
    // What the action panel shows for a hero.
    enum ActionState { StateOwned = 0, StatePkg = 1, StateTime = 2, StateSummon = 3 };

    // skinCounts: the player's item count of every skin of the cannon-skin
    // id list; secondsLeft: the server's answer for time-limited skins.
    void refresh(const std::map<int64_t, int64_t>& skinCounts, const std::map<int64_t, double>& secondsLeft);
    // The listed heroes, top first, for a filter (0 all, else a hero type).
    std::vector<Listed> list(int64_t filter, int64_t equipped) const;
    // "<owned of the filter>/<listed>".
    std::string countText(int64_t filter, const std::vector<Listed>& listed) const;

    bool isOwned(int64_t skinId) const;
    const std::vector<int64_t>& owned() const { return _owned; }
    const std::vector<int64_t>& unowned() const { return _unowned; }

    static bool heroBefore(int64_t a, int64_t b);
    static ActionState actionState(int64_t skinId, bool owned);
    // "剩余时间:" and the time: hours and minutes under a full day, else days
    // and hours.
    static std::string timeLeftText(double seconds);

private:
    std::vector<int64_t> _owned, _unowned;
};

}  // namespace marlinor

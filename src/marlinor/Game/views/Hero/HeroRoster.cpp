/*
 * Sorts skins into an owned and an unowned list and answers the gallery's questions from them.
 * refresh rebuilds and orders both lists, so it has to run before list, countText or isOwned give
 * current results; list then only filters and keeps that order. The static helpers depend on their
 * arguments and the hero configuration alone.
 */
#include "marlinor/Game/views/Hero/HeroRoster.h"

#include <algorithm>
#include <set>

#include "core/Log.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Common/TimeHelper.h"

namespace marlinor {

namespace {

constexpr double kDaySeconds = 86400;

bool ofFilter(int64_t skinId, int64_t filter) {
    if (filter == 0) return true;
    const auto* role = HeroDataConfig::getRole(skinId);
    return role && role->heroType == filter;
}

}  // namespace

// Reads both rows unchecked, so both ids need a hero row; refresh lets no other id into the lists
// it sorts.
bool HeroRoster::heroBefore(int64_t a, int64_t b) {
    const auto* ra = HeroDataConfig::getRole(a);
    const auto* rb = HeroDataConfig::getRole(b);
    if (ra->minStar != rb->minStar) return ra->minStar > rb->minStar;
    return ra->heroLevel > rb->heroLevel;
}

void HeroRoster::refresh(const std::map<int64_t, int64_t>& skinCounts, const std::map<int64_t, double>& secondsLeft) {
    _owned.clear();
    _unowned.clear();
    std::set<int64_t> owned;
    auto known = [](int64_t id) {
        if (HeroDataConfig::getRole(id)) return true;
        GC_WARN("hero gallery: skin {} has no hero row; it is not listed", id);
        return false;
    };
    for (const auto& [id, count] : skinCounts) {
        if (!known(id)) continue;
        // The default skin counts as owned even with a count of 0.
        if (id == HeroDataConfig::DEFAULT_SKIN_ID || count > 0) {
            owned.insert(id);
            _owned.push_back(id);
        } else {
            _unowned.push_back(id);
        }
    }
    for (const auto& [id, seconds] : secondsLeft) {
        // Skips skins without time left and those already owned through an item, which would
        // otherwise be listed twice.
        if (seconds <= 0 || owned.count(id) || !HeroDataConfig::getRole(id)) continue;
        owned.insert(id);
        _owned.push_back(id);
        // The first loop may have filed this skin as unowned with a count of 0; erasing it keeps
        // the two lists disjoint.
        _unowned.erase(std::remove(_unowned.begin(), _unowned.end(), id), _unowned.end());
    }
    std::stable_sort(_owned.begin(), _owned.end(), heroBefore);
    std::stable_sort(_unowned.begin(), _unowned.end(), heroBefore);
}

bool HeroRoster::isOwned(int64_t skinId) const {
    return std::find(_owned.begin(), _owned.end(), skinId) != _owned.end();
}

std::vector<HeroRoster::Listed> HeroRoster::list(int64_t filter, int64_t equipped) const {
    std::vector<Listed> out;
    // An equipped skin that is not owned gets no first place and is treated like the other unowned
    // ones.
    if (isOwned(equipped) && ofFilter(equipped, filter)) out.push_back({equipped, true});
    for (int64_t id : _owned)
        if (id != equipped && ofFilter(id, filter)) out.push_back({id, true});
    for (int64_t id : _unowned)
        if (ofFilter(id, filter) && !HeroDataConfig::isTimeLimited(id)) out.push_back({id, false});
    return out;
}

// With 3 owned and 5 unowned heroes, one of them time-limited, this gives "3/7". listed has to
// come from the same filter.
std::string HeroRoster::countText(int64_t filter, const std::vector<Listed>& listed) const {
    size_t owned = 0;
    for (int64_t id : _owned)
        if (ofFilter(id, filter)) ++owned;
    return std::to_string(owned) + "/" + std::to_string(listed.size());
}

HeroRoster::ActionState HeroRoster::actionState(int64_t skinId, bool owned) {
    if (owned) return HeroDataConfig::isTimeLimited(skinId) ? StateTime : StateOwned;
    return HeroDataConfig::isPackHero(skinId) ? StatePkg : StateSummon;
}

std::string HeroRoster::timeLeftText(double seconds) {
    // 86399 seconds still take the form with minutes, 86400 the one with days.
    return "剩余时间:" + TimeHelper::convertSecToDateString(seconds, seconds < kDaySeconds ? 3 : 2);
}

}  // namespace marlinor

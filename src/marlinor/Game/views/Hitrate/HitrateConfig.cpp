#include "marlinor/Game/views/Hitrate/HitrateConfig.h"

namespace marlinor {

namespace {
std::map<int64_t, HitrateConfig::Room>& rooms() {
    static std::map<int64_t, HitrateConfig::Room> r;
    return r;
}
std::map<int, HitrateConfig::Level>& levels() {
    static std::map<int, HitrateConfig::Level> l;
    return l;
}
}  // namespace

const HitrateConfig::Level* HitrateConfig::getLevel(int level) {
    auto it = levels().find(level);
    return it == levels().end() ? nullptr : &it->second;
}
std::string HitrateConfig::getRate(int level) {
    const Level* row = getLevel(level);
    return row ? row->rate : std::string();
}
int HitrateConfig::getLimit(int64_t roomGrade) {
    auto it = rooms().find(roomGrade);
    return it == rooms().end() ? DEFAULT_LIMIT : it->second.limit;
}
const std::map<int64_t, HitrateConfig::Room>& HitrateConfig::getRooms() { return rooms(); }
const std::map<int, HitrateConfig::Level>& HitrateConfig::getLevels() { return levels(); }
void HitrateConfig::reload() {}

}  // namespace marlinor

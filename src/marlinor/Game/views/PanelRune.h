#pragma once
// Stand-in of the battle's skill-rune panel until the battle features are
// built: the operations the battle calls, the state they set, and the game
// event the panel hears (the auto-lock status, event 39). Created with its
// side, "Left" or "Right".
#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameClient.h"

namespace marlinor {

class PanelRune : public engine::Node {
public:
    static core::RefPtr<PanelRune> create(const std::string& side, GameClient* client = nullptr);
    PanelRune(std::string side, GameClient* client);

    // Switches the auto-fire rune and posts "SetAutoFire".
    void setAutoFire(bool on);
    bool isAutoFire() const { return _autoFire; }
    // Re-reads the cool-downs of the cool-down runes (counted by the stand-in).
    void resetCDTime() { ++_cdResets; }
    int cdResets() const { return _cdResets; }
    void setDouble(bool on) { _double = on; }
    bool isDouble() const { return _double; }
    void setItemCount(int64_t itemId, int64_t count) { _counts[itemId] = count; }
    // The rune button's count of that item (0 when none was set).
    int64_t getCount(int64_t itemId) const;

    const std::string& side() const { return _side; }
    // The last auto-lock status the server sent: on, and the trial seconds left.
    bool autoLockOn() const { return _autoLock; }
    int64_t autoLockSeconds() const { return _autoLockSeconds; }

private:
    std::string _side;
    bool _autoFire = false;
    bool _double = false;
    int _cdResets = 0;
    bool _autoLock = false;
    int64_t _autoLockSeconds = 0;
    std::map<int64_t, int64_t> _counts;
};

}  // namespace marlinor

#pragma once
// Clears friends away for a chosen number of days (1, 3 or 7, chosen with
// the arrows, 7 at the start): the clear button posts
// EVENT_GET_CLEAR_FRIENDS_DAYS, which the friends layer acts on. Opened by
// the friend list's first action button.
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerClearFriends : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerClearFriends.csb";
    static constexpr int kDays[] = {1, 3, 7};
    LayerClearFriends() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerClearFriends"); }
    int chosenDays() const { return kDays[_index]; }

protected:
    void initUI(const core::Args& args) override;

private:
    void step(int by);
    int _index = 2;
};

}  // namespace marlinor

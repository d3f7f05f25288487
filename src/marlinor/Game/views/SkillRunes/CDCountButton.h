#pragma once
// A counted rune (an item) with a cool-down. Its count starts from the
// player's item record; at 0 the price badge shows instead of the count. A
// tap starts no cool-down: the battle starts it, lowers the count and stores
// the use time when the server confirms the use.
#include <cstdint>

#include "marlinor/Game/views/SkillRunes/CDButton.h"

namespace marlinor {

class CDCountButton : public CDButton {
public:
    static constexpr int kCountBackZ = 3;
    static constexpr int kPriceBgZ = 4;

    static core::RefPtr<CDCountButton> create(int64_t runeId, int type = TYPE_CD_COUNT);
    CDCountButton(int64_t runeId, int type);

    // The count becomes max(n, 0); the text shows n.
    void setCount(int64_t n);
    int64_t getCount() const { return _count; }

protected:
    void initData(int64_t runeId, int type) override;
    void initUI(int64_t runeId, int type) override;
    void onBtnQuickClick() override;

private:
    int64_t _count = 0;
    engine::Node* _numCount = nullptr;
    engine::Node* _priceBg = nullptr;
};

}  // namespace marlinor

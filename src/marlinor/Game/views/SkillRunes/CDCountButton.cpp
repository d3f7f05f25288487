/*
 * Adds a count and a price badge to the cool-down button. The count is read in initData() and put
 * on the widgets at the end of initUI(), once both have been looked up; later changes go through
 * setCount(). A tap while ready only plays the sound and runs the callback, so taps stay enabled
 * until coolDown() is called from elsewhere.
 */
#include "marlinor/Game/views/SkillRunes/CDCountButton.h"

#include <algorithm>
#include <string>

#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"

namespace marlinor {

core::RefPtr<CDCountButton> CDCountButton::create(int64_t runeId, int type) {
    auto button = core::make<CDCountButton>(runeId, type);
    button->build();
    return button;
}

CDCountButton::CDCountButton(int64_t runeId, int type) : CDButton(runeId, type) {}

void CDCountButton::initData(int64_t runeId, int type) {
    CDButton::initData(runeId, type);
    _count = std::max<int64_t>(Utility::getItemAmount(runeId), 0);
}

void CDCountButton::initUI(int64_t runeId, int type) {
    CDButton::initUI(runeId, type);
    _numCount = seek("numCount");
    if (engine::Node* back = seek("imgCountBack")) back->setLocalZOrder(kCountBackZ);
    _priceBg = seek("imgPriceBg");
    if (_priceBg) {
        _priceBg->setLocalZOrder(kPriceBgZ);
        const RuneConfig::Rune* rune = RuneConfig::getRune(runeId);
        if (engine::Node* price = Utility::seekChildByName(_priceBg, "numPrice"))
            Utility::setLabelText(price, std::to_string(rune ? rune->price : 0));
    }
    setCount(_count);
}

// The two widgets are never visible together: 3 shows the count, while 0 or -1 shows the badge.
void CDCountButton::setCount(int64_t n) {
    _count = std::max<int64_t>(n, 0);
    if (_numCount) {
        Utility::setLabelText(_numCount, std::to_string(n));
        _numCount->setVisible(_count > 0);
    }
    if (_priceBg) _priceBg->setVisible(_count <= 0);
}

void CDCountButton::onBtnQuickClick() {
    if (!isTapEnabled()) return;
    GameSoundMgr::playEffect(kClickSound);
    callQuickClick();
}

}  // namespace marlinor

/*
 * Splits an amount into a shortened number and a unit, and shows that unit's picture.
 */
#include "marlinor/Hall/NodeAmount.h"

#include "marlinor/Common/Utility.h"

namespace marlinor {

NodeAmount::NodeAmount(engine::Node* node)
    : _numAmount(Utility::seekChildByName(node, "numAmount")),
      _imgWan(Utility::seekChildByName(node, "imgWan")),
      _imgYi(Utility::seekChildByName(node, "imgYi")) {}

void NodeAmount::setAmount(int64_t amount) {
    _amount = amount;
    const FixUnitAmount shown = Utility::convertNumForFixUnit(static_cast<double>(amount));
    Utility::setLabelText(_numAmount, shown.value.toText());
    // Unit 0 stands for 万 and 1 for 亿; any other value hides both pictures.
    _imgWan->setVisible(shown.unit == 0);
    _imgYi->setVisible(shown.unit == 1);
}

}  // namespace marlinor

#include "plugin/PluginButtons.h"

#include "plugin/vexoPluginBank/BankBtnLayer.h"
#include "plugin/vexoPluginLottery/LotteryBtnLayer.h"
#include "plugin/vexoPluginRelief/ReliefBtnLayer.h"

namespace hall {

void registerPluginButtons() {
    registerPluginButton<BankBtnLayer>("BankBtnLayer");
    registerPluginButton<LotteryBtnLayer>("LotteryBtnLayer");
    registerPluginButton<ReliefBtnLayer>("ReliefBtnLayer");
}

}  // namespace hall

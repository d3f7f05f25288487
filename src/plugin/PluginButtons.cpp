#include "plugin/PluginButtons.h"

#include "plugin/vexoPluginBank/BankBtnLayer.h"

namespace hall {

void registerPluginButtons() {
    registerPluginButton<BankBtnLayer>("BankBtnLayer");
}

}  // namespace hall

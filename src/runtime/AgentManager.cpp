#include "runtime/AgentManager.h"

namespace runtime {

AgentManager* theAgentManager = nullptr;

}  // namespace runtime

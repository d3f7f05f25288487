#pragma once
// Old path of HallConfigMgr.h, kept only while files that are being
// restructured elsewhere still include it; include HallConfigMgr.h instead.
#include "hall/uibehave_3/config/HallConfigMgr.h"

namespace hall {
using ConfigMgr = HallConfigMgr;
}  // namespace hall

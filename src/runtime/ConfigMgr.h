#pragma once
// Old path of NativeConfigMgr.h, kept only while files that are being
// restructured elsewhere still include it; include NativeConfigMgr.h instead.
#include "runtime/NativeConfigMgr.h"

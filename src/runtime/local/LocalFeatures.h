#pragma once
// The features of the local backend, each installed once when the deployment
// is made (before the web service starts).
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

void installLocalFeatures(LocalBackend& backend);

}  // namespace runtime::local

#pragma once
// The platform's web dialog on the local deployment: the deployment's own
// payment pages are where the desktop's player pays, so opening one pays its
// order (the V币 reach the client as a change from outside the plaza); any
// other page opens in the hall's in-app browser over the running scene.
#include <string>

namespace app {

void openLocalWebDialog(const std::string& url);

}  // namespace app

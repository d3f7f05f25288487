#pragma once
// Every screen the client may show by name, registered before the hall's
// start-up reaches for its first one: the hall's, the activities', the
// plug-ins', the game-box rules', the fishing lobby's and the fishing app.
namespace app {

void registerClientScreens();

}  // namespace app

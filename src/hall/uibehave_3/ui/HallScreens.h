#pragma once
// The hall screens library's registration, called by the start-up before the
// hall initialisation runs. Nothing registers itself: a screen the core or data
// reaches by name is registered here or by its scene's own registerScreens.
namespace hall {

// What the hall core reaches without including a screen: the screen services
// (toast, web view, download progress, quit prompt), the dialog classes the
// initialisation table binds (ReliefLayer, TaskLayer) and the guide that the
// daily pop-up queue opens. Calling it again changes nothing.
void registerHallCoreScreens();

// Everything of the library: the above and the login and hall scenes.
void registerHallScreens();

}  // namespace hall

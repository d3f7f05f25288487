#pragma once
// The plug-ins' screens that the hall opens by name: the rank plug-in's
// ranking panels (by the rank dialog's tab list) and the SignIn plug-in's
// five-day sign-in (by the SignIn button). Called by the start-up beside
// registerPluginButtons; calling it again changes nothing.
namespace hall {

void registerPluginScreens();

}  // namespace hall

#pragma once
// The hall's plug-in buttons that are built, registered under their class
// names in the plug-in button registry (the bars find them through the plug-in
// list). The start-up calls this before the hall initialisation runs.
namespace hall {

void registerPluginButtons();

}  // namespace hall

// The installation, run while the installing page is shown.
#pragma once

enum class InstallOutcome {
  Installed,     // every step done and the uninstall entry written; the bar stands at 100
  Cancelled,     // the user cancelled a failed step; the report ends with the failure row
  WindowClosed,  // the window was closed during the installation
};

// Writes the program's files into the installation folder, registers the uninstall entry and
// shows each step as a row of the report and a position of the progress bar. Stops early when the
// user cancels a failed step or closes the window.
InstallOutcome InstallFiles();

// The installation, run while page 2 is shown.
#pragma once

// Writes the program's files into the installation folder, registers the uninstall entry and
// shows each step as a row of the report list and a position of the progress bar. Its last act
// enables "下一步". Stops early when the user cancels a failed step or closes the window.
void InstallFiles();

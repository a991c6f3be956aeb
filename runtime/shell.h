// Shell operations of the run time.
#pragma once

#include <string>

namespace rt {

// The folder browser: the prompt above the shell's folder tree and an edit field; modal, with the
// program's own windows disabled while it is open. The chosen item's full path ("D:\" for a
// drive root), or the empty text on cancel or for an item without a file-system path.
std::string BrowseForFolder(const std::string& prompt);

// Special folders by the run time's numbers.
enum class SpecialFolder { Desktop = 3 };  // the current user's desktop directory

// The folder's path ending with a backslash, or the empty text when it cannot be determined.
std::string SpecialFolderPath(SpecialFolder folder);

// Saves a shortcut to `target` at `linkPath` (".lnk" is appended when missing).
bool CreateShortcut(const std::string& linkPath, const std::string& target,
                    const std::string& description);

// Opens the file with its default verb; does not wait for it.
void OpenFile(const std::string& file);

}  // namespace rt

// ZIP extraction: an archive file into a folder, on minizip and zlib.
// Paths are GBK texts.
#pragma once

#include <string>

namespace zip {

// Extracts every entry of the archive below the destination folder, "/" read as "\", folder
// entries created, existing files overwritten. 1 when every entry is done, 0 on a failure,
// -1 when the archive does not exist.
// An entry that would land outside the destination (an absolute name, a drive letter, a ".." part)
// is a failure and is not written; so is a corrupt entry, whose partly written file is removed.
// Extraction stops at the first failure.
int ExtractArchive(const std::string& archivePath, const std::string& destinationFolder);

}  // namespace zip

/*
 * Extract hands both paths to zip::ExtractArchive and returns its 1, 0 or -1 unchanged.
 */
#include "zip/archive_control.h"

#include "zip/zip_archive.h"

namespace zip {

int ArchiveControl::Extract(const std::string& archive, const std::string& destination) {
  return ExtractArchive(archive, destination);
}

}  // namespace zip

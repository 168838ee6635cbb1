// ZipFeedFiles: a GTFS feed in a zip.
#pragma once

#include "FeedFiles.h"

namespace fareboard::hy3 {

// The feed in the zip at path, read through libzip. Throws FeedError when the file cannot be
// opened or is no zip that libzip can read whole.
std::unique_ptr<FeedFiles> openZipFeed(const QString& path);

} // namespace fareboard::hy3

#pragma once

#include "history/sourcerun.h"

#include <QUrl>

namespace ssq {

// Reads a file of draws at an address the player gave, over HTTP or HTTPS,
// in any layout an import reads, and appends the draws the history lacks to
// `held` after the same checks as an import. A file that cannot be read as
// draws fails the source. Throws DownloadAborted or DownloadFailure.
void fetchPlayerUrl(const SourceRun &run, const QUrl &url, HeldHistory &held);

} // namespace ssq

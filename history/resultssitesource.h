#pragma once

#include "history/sourcerun.h"

#include <QString>

namespace ssq {

// Reads the newest year from the results site's announcement page, then the
// pages of the years from the one the history resumes at, appending their
// draws to `held`. A malformed page, or one record that names no playable
// draw up to the run's last year, fails the whole source. The site's dates
// are its own text: its records are only checked against the draws held.
// Throws DownloadAborted or DownloadFailure.
void fetchResultsSite(const SourceRun &run, const QString &site, HeldHistory &held);

} // namespace ssq

#pragma once

#include "ui/main.h"

// Window links for tests that only look at the window: the download worker
// never runs (a start succeeds and does nothing), messages and web addresses
// go nowhere.
inline ssq::MainWindowLinks quietLinks()
{
    ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
    links.showMessage = [](QWidget *, const QString &) {};
    links.openUrl = [](const QUrl &) {};
    links.startDownload = [](const ssq::DownloadSettings &settings) {
        settings.finished->storeRelease(0);
        return true;
    };
    links.stopDownload = [](int) { return true; };
    return links;
}

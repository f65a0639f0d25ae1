#pragma once

// The window's links for tests that must reach nothing outside the process:
// messages and opened addresses are kept, a download start only sets the
// counter to 0 and keeps the settings, and a stop is counted.

#include "ui/main.h"

#include <QList>
#include <QStringList>
#include <QUrl>

struct OfflineLinks {
    QStringList messages;
    QList<QUrl> openedUrls;
    QList<ssq::DownloadSettings> starts;
    int stops = 0;

    // Links that record into this object, which must outlive the window.
    ssq::MainWindowLinks links()
    {
        ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
        links.resultsSite = QStringLiteral("http://127.0.0.1:9");
        links.showMessage = [this](QWidget *, const QString &text) { messages.append(text); };
        links.openUrl = [this](const QUrl &url) { openedUrls.append(url); };
        links.startDownload = [this](const ssq::DownloadSettings &settings) {
            settings.finished->storeRelease(0);
            starts.append(settings);
            return true;
        };
        links.stopDownload = [this](int) {
            ++stops;
            return true;
        };
        return links;
    }
};

#pragma once

#include "ui/frame/main.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Window links for tests that only look at the window: the download worker
// never runs (a start succeeds and does nothing), messages and web addresses
// go nowhere.
inline ssq::MainWindowLinks quietLinks()
{
    ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
    // A quicker poll than the program's, so that waits are short.
    links.pollIntervalMs = 100;
    links.showMessage = [](QWidget *, const QString &) {};
    links.openUrl = [](const QUrl &) {};
    links.startDownload = [](const ssq::DownloadSettings &settings) {
        settings.finished->storeRelease(0);
        return true;
    };
    links.stopDownload = [](int) { return true; };
    return links;
}

// Window links that keep what the window did through them: the messages, the
// opened addresses, each download start's settings (a start only sets the
// counter to 0) and the count of stops. Must outlive the window.
struct RecordedLinks {
    QStringList messages;
    QList<QUrl> openedUrls;
    QList<ssq::DownloadSettings> starts;
    int stops = 0;

    ssq::MainWindowLinks links()
    {
        ssq::MainWindowLinks links = quietLinks();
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

// Full first download of the real history from ssq-site on loopback: the
// worker against one bare QNetworkAccessManager fetching the same pages in one
// run. Prints the median of several alternating rounds, straight from the
// site and with each page held back as a distant site's would be.
#include "history/historyfile.h"
#include "history/up_ssq.h"

#include "standinsite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray get(QNetworkAccessManager &nam, const QString &url)
{
    QNetworkRequest request { QUrl(url) };
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply *reply = nam.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->readAll();
}

struct Figures {
    double workerMs = 0;
    double bareMs = 0;
    // The median of the rounds' own ratios: a round's two runs meet the same
    // state of the machine, so the ratio varies less than either time.
    double ratio = 0;
    int lines = 0;
};

// Runs ssq-site with the given delay per page and times both clients over
// several alternating rounds.
std::optional<Figures> measure(const QString &history, int delayMs, int rounds)
{
    const quint16 port = 18733;
    QProcess site;
    if (!startStandInSite(site, port, delayMs, history)) {
        std::printf("ssq-site did not start\n");
        return std::nullopt;
    }
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString announcement = address + QStringLiteral("/zs/gonggao.php?type=ssq");

    QList<double> workerMs, bareMs;
    Figures figures;
    // Who goes first alternates, so that neither always meets a site and a
    // machine warmed by the other.
    const auto runWorker = [&]() -> bool {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ssq.dat"));
        QAtomicInt finished;
        ssq::DownloadSettings settings;
        settings.finished = &finished;
        settings.site = address;
        settings.historyPath = [path] { return path; };
        settings.tellUser = [](const QString &text) { std::printf("worker says: %s\n", qPrintable(text)); };
        QElapsedTimer clock;
        clock.start();
        if (!ssq::get_ssq::start(settings))
            return false;
        while (finished.loadAcquire() == 0)
            QThread::usleep(200);
        workerMs.append(clock.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents(); // let the finished worker delete itself
        figures.lines = int(ssq::loadHistory(path).lines.size());
        return true;
    };
    const auto runBare = [&]() -> bool {
        QNetworkAccessManager nam;
        QElapsedTimer clock;
        clock.start();
        qsizetype bytes = get(nam, announcement).size();
        for (int year = 2003; year <= 2026; ++year)
            bytes += get(nam, announcement + QStringLiteral("&year=") + QString::number(year)).size();
        bareMs.append(clock.nsecsElapsed() / 1e6);
        return bytes > 0;
    };
    for (int round = 0; round < rounds; ++round) {
        const bool ok = round % 2 ? runBare() && runWorker() : runWorker() && runBare();
        if (!ok)
            return std::nullopt;
    }
    site.kill();
    site.waitForFinished();
    figures.workerMs = median(workerMs);
    figures.bareMs = median(bareMs);
    QList<double> ratios;
    for (qsizetype i = 0; i < workerMs.size(); ++i)
        ratios.append(workerMs.at(i) / bareMs.at(i));
    figures.ratio = median(ratios);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString history = QStringLiteral(SSQ_REAL_HISTORY);
    if (!QFile::exists(history)) {
        std::printf("skipped: %s not found\n", SSQ_REAL_HISTORY);
        return 0;
    }
    const int rounds = 15;
    std::printf("full first download of the real history, 25 pages, median of %d rounds\n", rounds);
    std::printf(
        "  page delay   worker (fetch, parse, save)   bare client, same pages   median ratio of the rounds"
        " (target <= 1.20)\n");
    for (int delayMs : { 0, 30 }) {
        const auto f = measure(history, delayMs, rounds);
        if (!f || f->lines != 3493) {
            std::printf("  the download did not give the 3,493 draws\n");
            return 1;
        }
        std::printf("  %7d ms   %24.1f ms   %20.1f ms   %8.2f\n", delayMs, f->workerMs, f->bareMs,
            f->ratio);
    }
    return 0;
}

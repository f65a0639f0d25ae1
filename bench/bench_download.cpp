// Full first download of the real history from ssq-site on loopback: the
// worker against one bare QNetworkAccessManager fetching the same pages in one
// run. Prints the median of several alternating rounds.
#include "history/historyfile.h"
#include "history/up_ssq.h"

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
    const quint16 port = 18733;
    QProcess site;
    site.setProgram(QStringLiteral(SSQ_SITE_BINARY));
    site.setArguments({ QStringLiteral("--port"), QString::number(port), history });
    site.start();
    QByteArray said;
    while (!said.contains("Listening") && site.waitForReadyRead(10000))
        said += site.readAllStandardOutput();
    if (!said.contains("Listening")) {
        std::printf("ssq-site did not start\n");
        return 1;
    }
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString announcement = address + QStringLiteral("/zs/gonggao.php?type=ssq");

    QList<double> workerMs, bareMs;
    int lines = 0;
    const int rounds = 7;
    for (int round = 0; round < rounds; ++round) {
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
            return 1;
        while (finished.loadAcquire() == 0)
            QThread::usleep(200);
        workerMs.append(clock.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents(); // let the finished worker delete itself
        lines = int(ssq::loadHistory(path).lines.size());

        QNetworkAccessManager nam;
        clock.restart();
        qsizetype bytes = get(nam, announcement).size();
        for (int year = 2003; year <= 2026; ++year)
            bytes += get(nam, announcement + QStringLiteral("&year=") + QString::number(year)).size();
        bareMs.append(clock.nsecsElapsed() / 1e6);
        if (bytes == 0)
            return 1;
    }
    site.kill();
    site.waitForFinished();

    const double w = median(workerMs), b = median(bareMs);
    std::printf("full first download of %d draws, 25 pages, median of %d rounds\n", lines, rounds);
    std::printf("  worker (fetch, parse, de-duplicate, save): %8.1f ms\n", w);
    std::printf("  bare QNetworkAccessManager, same pages:    %8.1f ms\n", b);
    std::printf("  ratio: %.2f (target <= 1.20)\n", w / b);
    return 0;
}

// The official source against the results site, both served by ssq-site on
// loopback from the real history:
//   - an update that finds nothing new, on each source that asks by count
//     (the official notices, 500彩票网, 中彩网): how many requests and how
//     many bytes (goal: one request of at most 3 kB each);
//   - a catch-up of 50 draws from the official notices (goal: at most two
//     requests);
//   - a first download of the whole history through each source, timed over
//     alternating rounds, the median of the rounds' ratios. The official
//     notices are asked one page at a time, each after the last has come, as
//     a polite client asks a service (the program waits a second more between
//     them, left out here); the results site sends its next page ahead.
#include "draws/drawcalendar.h"
#include "history/drawnotice.h"
#include "history/table500.h"
#include "history/zhcwjson.h"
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

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Run {
    double ms = 0;
    int lines = 0;
    int requests = 0;
};

QDateTime eveningOf(const QString &historyLine)
{
    return QDateTime(QDate::fromString(historyLine.mid(8, 10), Qt::ISODate), QTime(23, 0),
        ssq::calendar::chinaTimeZone());
}

// One worker run with the given sources into `path`, at `now` (the clock's
// when invalid). Requests go without the polite second between them, so that
// the sources' own speed is what is timed.
std::optional<Run> runWorker(const QList<ssq::DrawSource> &sources, const QString &path, const QDateTime &now = {})
{
    QAtomicInt finished;
    ssq::DownloadProgress progress;
    ssq::DownloadSettings settings;
    settings.finished = &finished;
    settings.progress = &progress;
    settings.sources = sources;
    settings.historyPath = [path] { return path; };
    settings.prizesPath = [path] { return path + QStringLiteral(".prizes"); };
    settings.tellUser = [](const QString &text) { std::printf("worker says: %s\n", qPrintable(text)); };
    settings.requestGapMs = 0;
    if (now.isValid())
        settings.now = [now] { return now; };
    QElapsedTimer clock;
    clock.start();
    if (!ssq::get_ssq::start(settings))
        return std::nullopt;
    while (finished.loadAcquire() == 0)
        QThread::usleep(200);
    Run run;
    run.ms = clock.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents(); // let the finished worker delete itself
    while (ssq::get_ssq::isRunning())
        QThread::usleep(200);
    if (progress.succeeded.loadAcquire() != 1) {
        for (const ssq::SourceOutcome &outcome : progress.outcomes())
            std::printf("  %s: %s\n", qPrintable(ssq::drawSourceName(outcome.source)), qPrintable(outcome.reason));
        return std::nullopt;
    }
    run.lines = int(ssq::loadHistory(path).lines.size());
    run.requests = progress.pagesDone.loadAcquire();
    return run;
}

qsizetype bodySize(const QUrl &url)
{
    QNetworkAccessManager nam;
    QNetworkReply *reply = nam.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->readAll().size();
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
    const quint16 port = 18734;
    const int rounds = 9;
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QList<ssq::DrawSource> official { { ssq::DrawSourceKind::Official, address, true } };
    const QList<ssq::DrawSource> results { { ssq::DrawSourceKind::ResultsSite, address, true } };

    for (int delayMs : { 30, 0 }) {
        QProcess site;
        if (!startStandInSite(site, port, delayMs, history)) {
            std::printf("ssq-site did not start\n");
            return 1;
        }

        QList<double> officialMs, resultsMs, ratios;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ssq.dat"));
        int officialRequests = 0;
        for (int round = 0; round < rounds; ++round) {
            // Who goes first alternates, so that neither always meets a
            // machine warmed by the other.
            std::optional<Run> a, b;
            for (int turn = 0; turn < 2; ++turn) {
                QFile::remove(path);
                const bool officialTurn = (round + turn) % 2 == 0;
                std::optional<Run> &run = officialTurn ? a : b;
                run = runWorker(officialTurn ? official : results, path);
                if (!run || run->lines != 3493) {
                    std::printf("a first download did not give the 3,493 draws\n");
                    return 1;
                }
            }
            officialMs.append(a->ms);
            resultsMs.append(b->ms);
            ratios.append(a->ms / b->ms);
            officialRequests = a->requests;
        }
        std::printf("first download of the whole history, page delay %d ms, median of %d rounds\n", delayMs,
            rounds);
        std::printf("  official source (%d requests)   %8.1f ms\n", officialRequests, median(officialMs));
        std::printf("  results site (25 requests)      %8.1f ms\n", median(resultsMs));
        std::printf("  median ratio of the rounds      %8.2f\n", median(ratios));

        // The history now holds every draw: an update finds nothing new, on
        // the evening of its newest draw.
        const QStringList held = ssq::loadHistory(path).lines;
        const QDateTime upToDate = eveningOf(held.constLast());
        const struct {
            const char *name;
            ssq::DrawSourceKind kind;
            QUrl asked; // what the check with nothing new asks
        } checks[] = {
            { "official notices", ssq::DrawSourceKind::Official, ssq::drawNoticeNewestUrl(QUrl(address), 2) },
            // A web page: its own markup comes with the two rows.
            { "500彩票网 (page)", ssq::DrawSourceKind::Table500, ssq::table500NewestUrl(QUrl(address), 2) },
            { "中彩网          ", ssq::DrawSourceKind::Zhcw, ssq::zhcwJsonUrl(QUrl(address), 2) },
        };
        for (const auto &check : checks) {
            const std::optional<Run> update = runWorker({ { check.kind, address, true } }, path, upToDate);
            if (!update) {
                std::printf("the update failed\n");
                return 1;
            }
            std::printf("  nothing new, %s: %d request(s), answer %lld bytes   (goal: 1 request, <= 3072 bytes)\n",
                check.name, update->requests, static_cast<long long>(bodySize(check.asked)));
        }
        // 50 draws behind, on the evening of the newest.
        ssq::saveHistory(path, held.mid(0, held.size() - 50), ssq::TextEncoding::Ansi);
        const std::optional<Run> catchUp = runWorker(official, path, upToDate);
        if (!catchUp || catchUp->lines != held.size()) {
            std::printf("the catch-up failed\n");
            return 1;
        }
        std::printf("  catch-up of 50 draws, official notices: %d request(s)   (goal: <= 2)\n", catchUp->requests);
        site.kill();
        site.waitForFinished();
    }
    return 0;
}

// Makes the stored wheels (data/wheels/): for each pool of 7 to 20 reds and
// each promise, a long search that starts from the wheel already stored, if
// any, and replaces it only with a smaller one, proved before it is written.
// Not part of the app; build and run it only to remake or improve them:
//     cmake --build <build dir> --target ssq-makewheels
//     nice <build dir>/resources/ssq-makewheels data/wheels [--pools 7-12] [--promise 6:5] [--seconds N]
// Without --seconds a pool of v reds gets a budget that grows with v (see
// secondsFor), about 35 minutes for all of them on one core.
#include "wheel/storedwheels.h"
#include "wheel/wheelfile.h"
#include "wheel/wheelsearch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Small pools are searched to the end in seconds; the large ones go on
// improving for minutes.
qint64 secondsFor(int poolSize)
{
    if (poolSize <= 10)
        return 2;
    if (poolSize <= 12)
        return 5;
    if (poolSize <= 14)
        return 15;
    if (poolSize <= 16)
        return 30;
    return 60;
}

std::vector<ssq::PoolMask> wheelInFile(const QString &path, int poolSize, ssq::WheelPromise promise)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const ssq::WheelFileReading reading = ssq::readWheelFile(QString::fromUtf8(file.readAll()), poolSize);
    if (!reading.error.isEmpty() || !ssq::proveWheel(poolSize, reading.bets, promise).kept) {
        std::fprintf(stderr, "%s: no wheel that keeps its promise, searched afresh\n", qPrintable(path));
        return {};
    }
    return reading.bets;
}

bool write(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(
            stderr, "%s: %s\n", qPrintable(QDir::toNativeSeparators(path)), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(u"folder"_s, u"The folder of the stored wheels (data/wheels)."_s);
    const QCommandLineOption pools(u"pools"_s, u"Pool sizes, \"7-20\" or \"16\"."_s, u"from-to"_s, u"7-20"_s);
    const QCommandLineOption promiseOption(u"promise"_s, u"Only this promise, \"6:5\"."_s, u"m:t"_s);
    const QCommandLineOption seconds(u"seconds"_s, u"Seconds for each wheel."_s, u"seconds"_s);
    const QCommandLineOption seed(u"seed"_s, u"The search's seed."_s, u"seed"_s, u"1"_s);
    parser.addOptions({ pools, promiseOption, seconds, seed });
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QDir folder(parser.positionalArguments().constFirst());
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "%s: cannot make the folder\n", qPrintable(folder.path()));
        return 1;
    }
    const QStringList range = parser.value(pools).split(u'-');
    const int from = range.constFirst().toInt();
    const int to = range.constLast().toInt();
    std::optional<ssq::WheelPromise> only;
    if (parser.isSet(promiseOption)) {
        only = ssq::readPromise(parser.value(promiseOption));
        if (!only) {
            std::fprintf(stderr, "no such promise: %s\n", qPrintable(parser.value(promiseOption)));
            return 2;
        }
    }

    bool failed = false;
    std::printf(
        "%-6s %-5s %8s %8s %8s %8s %8s\n", "pool", "m:t", "lower", "greedy", "before", "found", "seconds");
    for (int poolSize = std::max(from, ssq::kSmallestPool); poolSize <= std::min(to, ssq::kLargestPool);
         ++poolSize) {
        for (const ssq::WheelPromise promise : ssq::kWheelPromises) {
            if (only && *only != promise)
                continue;
            const QString path = folder.filePath(ssq::wheelFileName(poolSize, promise));
            ssq::WheelSearchOptions options;
            options.poolSize = poolSize;
            options.promise = promise;
            options.seed = parser.value(seed).toULongLong();
            options.timeLimitMs
                = 1000 * (parser.isSet(seconds) ? parser.value(seconds).toLongLong() : secondsFor(poolSize));
            options.start = wheelInFile(path, poolSize, promise);
            const std::atomic<bool> cancel { false };
            const ssq::WheelSearchResult result = ssq::searchWheel(options, cancel);
            std::printf("%-6d %-5s %8d %8d %8zu %8zu %8.1f\n", poolSize,
                qPrintable(ssq::promiseCode(promise)), result.lowerBound, result.greedySize,
                options.start.size(), result.bets.size(), double(result.elapsedMs) / 1000.0);
            std::fflush(stdout);
            if (!result.proof.kept) {
                std::fprintf(stderr, "%s: the search's wheel failed its proof\n", qPrintable(path));
                failed = true;
                continue;
            }
            if (!options.start.empty() && result.bets.size() >= options.start.size())
                continue;
            failed = !write(path, ssq::wheelFileText(poolSize, promise, result.bets)) || failed;
        }
    }
    return failed ? 1 : 0;
}

// Merging 3,493 new draw records into history files of 3.5k, 35k and 350k
// lines: load, de-duplicate, append, save. The cost should grow linearly with
// the file. Also checks the result against a plain scan of the list (the
// case-insensitive, first-occurrence-wins rule).
#include "history/drawmerge.h"
#include "history/historyfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QStringList plainMerge(QStringList lines, const QStringList &incoming)
{
    for (const QString &r : incoming) {
        bool held = false;
        for (const QString &l : std::as_const(lines)) {
            if (l.compare(r, Qt::CaseInsensitive) == 0) {
                held = true;
                break;
            }
        }
        if (!held)
            lines.append(r);
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QFile real(QStringLiteral(SSQ_REAL_HISTORY));
    if (!real.open(QIODevice::ReadOnly)) {
        std::printf("skipped: %s not found\n", SSQ_REAL_HISTORY);
        return 0;
    }
    const QStringList incoming = QString::fromUtf8(real.readAll()).split(u'\n', Qt::SkipEmptyParts);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ssq.dat"));
    std::printf("merging %lld new records (half of them already held)\n", qlonglong(incoming.size()));
    double firstPerLine = 0;
    for (int size : { 3'500, 35'000, 350'000 }) {
        // Older, made-up draws, then the first half of the real ones, so half
        // of the incoming records are duplicates to drop.
        QStringList held;
        held.reserve(size);
        for (int i = 0; held.size() < size - incoming.size() / 2; ++i)
            held.append(QStringLiteral("%1:1900-01-01…01 02 03 04 05 06+07").arg(1000000 + i));
        held += incoming.mid(0, incoming.size() / 2);
        ssq::saveHistory(path, held, ssq::TextEncoding::Ansi);

        QElapsedTimer clock;
        clock.start();
        ssq::HistoryText text = ssq::loadHistory(path);
        ssq::DrawMerge merge(std::move(text.lines));
        for (const QString &r : incoming)
            merge.append(r);
        ssq::saveHistory(path, merge.lines(), text.encoding);
        const double ms = clock.nsecsElapsed() / 1e6;
        const double perLine = ms * 1000 / size;
        if (firstPerLine == 0)
            firstPerLine = perLine;

        const bool same = size > 35'000 || merge.lines() == plainMerge(held, incoming);
        std::printf("  %7d lines: %8.1f ms  %6.2f us/line  (x%.2f of the smallest per line)%s\n", size, ms,
            perLine, perLine / firstPerLine,
            size > 35'000 ? ""
                : same    ? "  result = plain scan"
                          : "  RESULT DIFFERS");
        if (!same)
            return 1;
    }
    return 0;
}

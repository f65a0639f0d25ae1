#pragma once

#include "historyfile.h"
#include "prizefile.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>

namespace ssq {

// Reads the history file on a pooled thread, so that a caller on the
// user-interface thread never waits for a large file.
//
// One read at a time. finished() comes on the thread the reader lives in,
// once the read is over; takeResult() then gives the text, or throws what
// loadHistory() threw. Destroying the reader waits for a read that is going
// and drops its result.
class HistoryReader : public QObject {
    Q_OBJECT

public:
    // What the read may do before it reads.
    enum class Seed {
        // Only read.
        Never,
        // Write the built-in draws first when there is no file or it is
        // empty (seedBuiltInHistory()).
        WhenMissingOrEmpty,
    };

    explicit HistoryReader(QObject *parent = nullptr);
    ~HistoryReader() override;

    // Starts reading `path`, and the prize file at `prizePath` when one is
    // named. Returns false, and does nothing, while a read is going.
    bool start(const QString &path, Seed seed = Seed::Never, const QString &prizePath = {});
    bool isReading() const { return m_reading; }

    // The outcome of the read that has ended, once: its text, or the
    // HistoryError (or other exception) of loadHistory() or of the seed
    // rethrown.
    HistoryText takeResult();
    // Whether the read that has ended wrote the built-in draws first.
    bool seeded() const { return m_seeded; }
    // The issues the file read holds on two lines with different numbers
    // (HeldDraws::contradictedIssues()), found on the reading thread so that
    // a large history never holds up the window.
    QList<int> contradictedIssues() const { return m_contradictedIssues; }
    // The draws' announced prizes from the prize file read with the history;
    // empty when it is missing or broken, or none was named.
    PrizeBook prizes() const { return m_prizes; }

signals:
    void finished();

private:
    struct Outcome {
        HistoryText text;
        bool seeded = false;
        QList<int> contradictedIssues;
        PrizeBook prizes;
        std::exception_ptr error;
    };

    void readEnded();

    QFutureWatcher<Outcome> m_watcher;
    Outcome m_outcome;
    bool m_reading = false;
    bool m_seeded = false;
    QList<int> m_contradictedIssues;
    PrizeBook m_prizes;
};

} // namespace ssq

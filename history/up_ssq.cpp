#include "history/up_ssq.h"

#include "draws/drawcalendar.h"
#include "draws/drawline.h"
#include "history/drawgate.h"
#include "history/drawmerge.h"
#include "history/fallbacksource.h"
#include "history/historyfile.h"
#include "history/officialsource.h"
#include "history/pagefetcher.h"
#include "history/playersource.h"
#include "history/prizefile.h"
#include "history/refusal.h"
#include "history/resultspage.h"
#include "history/resultssitesource.h"
#include "history/sourcerun.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QDeadlineTimer>
#include <QList>
#include <QMutex>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>

namespace ssq {

namespace {

// Only one run at a time. s_workers holds every worker object not yet
// deleted, under s_lock: a worker whose run has ended may still be ending its
// thread, and shutdown() must wait for that too. Workers are created and
// deleted on the starting thread only.
QMutex s_lock;
QList<get_ssq *> s_workers;
std::atomic<bool> s_running { false };
std::atomic<bool> s_abort { false };

// The sites that asked, with a 429's Retry-After, not to be asked again
// before a moment: later runs of this program pass them over until then.
// Only the worker's thread uses it, one run at a time.
QHash<QString, QDeadlineTimer> s_notBefore;

bool isYear(QStringView text)
{
    return text.size() == 4
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString downloadFailedMessage()
{
    return QStringLiteral("双色球数据获取失败！");
}

QString sourcesFailedMessage(const QList<SourceOutcome> &outcomes)
{
    const QString reasons = sourceOutcomesText(outcomes, {});
    if (reasons.isEmpty())
        return downloadFailedMessage();
    return downloadFailedMessage() + u'\n' + reasons
        + QStringLiteral("\n可在 ☰ 菜单的“数据来源”中启用其他来源或调整顺序。");
}

get_ssq::get_ssq(const DownloadSettings &settings)
    : m_settings(settings)
{
    setObjectName(QStringLiteral("get_ssq"));
}

get_ssq::~get_ssq()
{
    QMutexLocker locker(&s_lock);
    s_workers.removeOne(this);
}

void DownloadProgress::setConflicts(QList<DrawConflict> conflicts)
{
    QMutexLocker locker(&m_lock);
    m_conflicts = std::move(conflicts);
}

QList<DrawConflict> DownloadProgress::conflicts() const
{
    QMutexLocker locker(&m_lock);
    return m_conflicts;
}

void DownloadProgress::setOutcomes(QList<SourceOutcome> outcomes)
{
    QMutexLocker locker(&m_lock);
    m_outcomes = std::move(outcomes);
}

QList<SourceOutcome> DownloadProgress::outcomes() const
{
    QMutexLocker locker(&m_lock);
    return m_outcomes;
}

bool get_ssq::start(const DownloadSettings &settings)
{
    bool expected = false;
    if (!s_running.compare_exchange_strong(expected, true))
        return false;
    s_abort = false;
    if (settings.progress) {
        settings.progress->pagesDone.storeRelease(0);
        settings.progress->pagesTotal.storeRelease(0);
        settings.progress->added.storeRelease(0);
        settings.progress->succeeded.storeRelease(0);
        settings.progress->failed.storeRelease(0);
        settings.progress->setConflicts({});
        settings.progress->setOutcomes({});
    }
    if (settings.finished)
        settings.finished->storeRelease(0);
    auto *worker = new get_ssq(settings);
    {
        QMutexLocker locker(&s_lock);
        s_workers.append(worker);
    }
    // The worker releases itself; nobody keeps a reference to it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->QThread::start();
    return true;
}

bool get_ssq::isRunning()
{
    return s_running;
}

bool get_ssq::shutdown(int timeoutMs)
{
    s_abort = true;
    QList<get_ssq *> workers;
    {
        QMutexLocker locker(&s_lock);
        workers = s_workers;
    }
    // Workers are deleted later on this (the starting) thread, so they stay
    // valid while we wait here. wait() returns only once the thread itself
    // has ended, not merely its run.
    const QDeadlineTimer deadline(timeoutMs);
    return std::all_of(workers.cbegin(), workers.cend(), [&](get_ssq *w) { return w->wait(deadline); });
}

void get_ssq::run()
{
    Execute();
    // The counter goes up while the run still counts as going: an update
    // request that comes in between is refused, and the poll then shows this
    // run's result. Had the flag dropped first, a new run could reset the
    // counter and this run's raise would trigger a fill while it writes.
    if (m_settings.finished)
        m_settings.finished->fetchAndAddOrdered(1);
    s_running = false;
}

namespace {

using Tell = std::function<void(const QString &)>;

// Step 1: reads the history file, if there is one, and finds the year to
// resume at. Nothing when the run must stop here; the user has been told why.
std::optional<HeldHistory> loadHistoryFile(const QString &path, int lastYear, const Tell &tell)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    HeldHistory held;
    if (QFile::exists(path)) {
        try {
            HistoryText text = loadHistory(path);
            if (text.hasDecodeErrors) {
                tell(QStringLiteral("历史文件 %1 中有无法识别的字符。为免损坏文件，本次没有更新它。")
                         .arg(shownPath));
                return std::nullopt;
            }
            held.encoding = text.encoding;
            held.draws = HeldDraws(text.lines);
            held.merge = DrawMerge(std::move(text.lines));
        } catch (const HistoryError &e) {
            tell(QStringLiteral("无法读取历史文件，本次没有更新。\n%1").arg(e.message()));
            return std::nullopt;
        }
    }
    if (!held.merge.lines().isEmpty()) {
        const QStringView year = QStringView(held.merge.lines().constLast()).left(4);
        if (!isYear(year)) {
            tell(QStringLiteral("历史文件 %1 的最后一行不以年份开头，无法确定从哪一年续传，本次没有更新。")
                     .arg(shownPath));
            return std::nullopt;
        }
        held.startYear = year.toInt();
        if (held.startYear < kFirstDrawYear || held.startYear > lastYear) {
            tell(downloadFailedMessage());
            return std::nullopt;
        }
    }
    return held;
}

// Step 2, with sources: each enabled one in turn, on its own copy of the
// history, until one has read without failing. Returns the history to write
// and the prize data it brought, or nothing when every source failed (or
// none could be tried). Throws DownloadAborted.
struct SourcesResult {
    HeldHistory held;
    QList<DrawPrizes> prizes;
    // The newest draws whose figures only one other site gave, by issue:
    // the next source is asked too, to confirm them.
    QMap<int, DrawPrizes> unconfirmed;

    void take(const QList<DrawPrizes> &brought)
    {
        prizes += brought;
        for (const DrawPrizes &draw : brought) {
            const auto held = unconfirmed.constFind(draw.issue);
            if (held == unconfirmed.constEnd())
                continue;
            const DrawPrizes both = combinedPrizes(*held, draw);
            if (both.isConfirmed())
                unconfirmed.remove(draw.issue);
            else
                unconfirmed.insert(draw.issue, both);
        }
    }
};

// Draws newer than this many from the end are not waited on for a second
// site: a long gap filled from one site is confirmed as later checks come.
constexpr int kConfirmedNewest = 5;

// The newest draws of `held` that `book` has from one other site only.
QMap<int, DrawPrizes> unconfirmedNewest(const HeldHistory &held, const PrizeBook &book)
{
    QMap<int, DrawPrizes> unconfirmed;
    const QStringList &lines = held.merge.lines();
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - kConfirmedNewest); i < lines.size(); ++i) {
        const auto entry = book.constFind(lines.at(i).left(7).toInt());
        if (entry != book.constEnd() && !entry->isConfirmed())
            unconfirmed.insert(entry.key(), *entry);
    }
    return unconfirmed;
}

// Whether a draw should be out that `held` lacks: then a source with
// nothing new may only be behind, and the next is asked too.
bool drawDue(const HeldHistory &held, const QDate &lastDrawn)
{
    const QDate newest = held.draws.newestDate();
    return !newest.isValid() || calendar::drawDaysBetween(newest, lastDrawn) > 0;
}

std::optional<SourcesResult> trySources(const QList<DrawSource> &sources, const SourceRun &run,
    const HeldHistory &start, const PrizeBook &book, const QDate &lastDrawn, QList<SourceOutcome> &outcomes)
{
    std::optional<SourcesResult> result;
    const QMap<int, DrawPrizes> unconfirmedAtStart = unconfirmedNewest(start, book);
    for (const DrawSource &source : sources) {
        SourceOutcome outcome;
        outcome.source = source;
        // An unset results site is the build's choice, not a failure. Once
        // a source has brought the history up to the calendar, the rest
        // are not asked.
        const bool done = result && !drawDue(result->held, lastDrawn) && result->unconfirmed.isEmpty();
        if (!source.enabled || done || source.address.isEmpty()) {
            outcomes.append(outcome);
            continue;
        }
        // A source goes on from what the sources before it brought, on its
        // own copy: one that fails halfway leaves nothing of itself behind.
        SourcesResult attempt = result ? *result : SourcesResult { start, {}, unconfirmedAtStart };
        if (const auto wait = s_notBefore.constFind(source.address); wait != s_notBefore.constEnd() && !wait->hasExpired()) {
            outcome.kind = SourceOutcome::Kind::Failed;
            outcome.reason = refusalText(Refusal::RateLimited, int((wait->remainingTime() + 999) / 1000));
            outcomes.append(outcome);
            continue;
        }
        SourceRun sourceRun = run;
        if (!attempt.unconfirmed.isEmpty()) {
            const QStringList &lines = attempt.held.merge.lines();
            const QString oldest = QString::number(attempt.unconfirmed.firstKey());
            for (qsizetype i = lines.size() - 1; i >= 0 && i >= lines.size() - kConfirmedNewest; --i) {
                if (lines.at(i).startsWith(oldest))
                    sourceRun.recheckDraws = int(lines.size() - i);
            }
        }
        const qsizetype before = attempt.held.merge.lines().size();
        try {
            switch (source.kind) {
            case DrawSourceKind::Official:
                attempt.take(fetchOfficial(sourceRun, QUrl(source.address), attempt.held));
                break;
            case DrawSourceKind::Table500:
                attempt.take(fetchFallback(sourceRun, FallbackSite::Table500, QUrl(source.address), attempt.held));
                break;
            case DrawSourceKind::Zhcw:
                attempt.take(fetchFallback(sourceRun, FallbackSite::Zhcw, QUrl(source.address), attempt.held));
                break;
            case DrawSourceKind::Text17500:
                attempt.take(fetchFallback(sourceRun, FallbackSite::Text17500, QUrl(source.address), attempt.held));
                break;
            case DrawSourceKind::ResultsSite:
                fetchResultsSite(sourceRun, source.address, attempt.held);
                break;
            case DrawSourceKind::PlayerUrl:
                fetchPlayerUrl(sourceRun, QUrl(source.address), attempt.held);
                break;
            }
            outcome.kind = SourceOutcome::Kind::Succeeded;
            outcome.added = int(attempt.held.merge.lines().size() - before);
            // What another site alone brought waits for a second word.
            const QStringList &lines = attempt.held.merge.lines();
            for (qsizetype i = std::max(before, lines.size() - kConfirmedNewest); i < lines.size(); ++i) {
                const int issue = lines.at(i).left(7).toInt();
                const auto brought = std::find_if(attempt.prizes.crbegin(), attempt.prizes.crend(),
                    [issue](const DrawPrizes &p) { return p.issue == issue; });
                if (brought != attempt.prizes.crend() && !brought->isConfirmed())
                    attempt.unconfirmed.insert(issue, *brought);
            }
            result = std::move(attempt);
        } catch (const DownloadFailure &failure) {
            outcome.kind = SourceOutcome::Kind::Failed;
            outcome.reason = failure.reason;
            if (failure.retryAfterSeconds > 0)
                s_notBefore.insert(source.address, QDeadlineTimer(qint64(failure.retryAfterSeconds) * 1000));
        }
        outcomes.append(outcome);
    }
    return result;
}

} // namespace

void get_ssq::Execute()
{
    const Tell tell = [this](const QString &text) {
        if (m_settings.tellUser && !s_abort)
            m_settings.tellUser(text);
    };
    DownloadProgress *const progress = m_settings.progress;
    const QString path = m_settings.historyPath ? m_settings.historyPath() : historyFilePath();
    const QString prizesPath = m_settings.prizesPath ? m_settings.prizesPath() : prizeFilePath();
    // No draw lies after next year: a later year on a page or in the file is
    // a fault, and must not send a run after years that do not exist.
    const QDateTime now = m_settings.now ? m_settings.now() : calendar::chinaNow();
    SourceRun run { m_settings.stallTimeoutMs, m_settings.maxBodyBytes, s_abort, progress,
        calendar::lastDrawYear(), calendar::inChinaTime(now).date() };
    if (m_settings.sources.isEmpty()) {
        // The results site alone keeps the pace it always had.
        run.requestDeadlineMs = 0;
        run.sourceDeadlineMs = 0;
        run.requestGapMs = 0;
    } else {
        run.requestDeadlineMs = m_settings.requestDeadlineMs;
        run.sourceDeadlineMs = m_settings.sourceDeadlineMs;
        run.requestGapMs = m_settings.requestGapMs;
    }

    std::optional<HeldHistory> held = loadHistoryFile(path, run.lastYear, tell);
    if (!held)
        return;
    const qsizetype heldLines = held->merge.lines().size();
    const auto failed = [&](const QList<SourceOutcome> &tried) {
        tell(sourcesFailedMessage(tried));
        if (progress)
            progress->failed.storeRelease(1);
    };

    QList<DrawPrizes> prizes;
    QList<SourceOutcome> outcomes;
    try {
        if (m_settings.sources.isEmpty()) {
            // The results site alone, as the program has always read it.
            try {
                fetchResultsSite(run, m_settings.site, *held);
            } catch (const DownloadFailure &) {
                failed({});
                return;
            }
        } else {
            std::optional<SourcesResult> result
                = trySources(m_settings.sources, run, *held, loadPrizeFile(prizesPath), calendar::lastDrawnDay(now), outcomes);
            if (!result) {
                if (progress)
                    progress->setOutcomes(outcomes);
                const bool anyTried = std::any_of(outcomes.cbegin(), outcomes.cend(),
                    [](const SourceOutcome &o) { return o.kind != SourceOutcome::Kind::Skipped; });
                if (anyTried)
                    failed(outcomes);
                else if (progress) // nothing to read from; the note says so
                    progress->failed.storeRelease(1);
                return;
            }
            *held = std::move(result->held);
            prizes = std::move(result->prizes);
        }
    } catch (const DownloadAborted &) {
        return;
    }

    // Step 3: the file written whole, or left as it was.
    // A source's outcome stands only once its draws are saved: a draw that
    // never reached the file was not brought.
    try {
        saveHistory(path, held->merge.lines(), held->encoding);
    } catch (const HistoryError &e) {
        for (SourceOutcome &outcome : outcomes) {
            if (outcome.kind == SourceOutcome::Kind::Succeeded) {
                outcome.kind = SourceOutcome::Kind::Failed;
                outcome.reason = QStringLiteral("历史文件保存失败");
                outcome.added = 0;
            }
        }
        if (progress)
            progress->setOutcomes(outcomes);
        tell(QStringLiteral("历史文件保存失败，原文件保持不变。\n%1").arg(e.message()));
        return;
    }
    // The prize amounts are a help, never required: a file that cannot be
    // written leaves the history's update standing.
    if (!prizes.isEmpty())
        mergePrizeFile(prizesPath, prizes);
    if (progress) {
        progress->setOutcomes(outcomes);
        progress->added.storeRelease(int(held->merge.lines().size() - heldLines));
        progress->setConflicts(held->conflicts);
        progress->succeeded.storeRelease(1);
    }
}

} // namespace ssq

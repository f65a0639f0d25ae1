#include "history/up_ssq.h"

#include "draws/drawcalendar.h"
#include "draws/drawline.h"
#include "history/drawgate.h"
#include "history/drawmerge.h"
#include "history/historyfile.h"
#include "history/pagefetcher.h"
#include "history/resultspage.h"

#include <QDate>
#include <QDir>
#include <QFile>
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

// What a run starts from: the lines of the history file, their encoding, and
// the year to resume at.
struct HeldHistory {
    DrawMerge merge;
    HeldDraws draws; // what the merge holds, by issue, for the gate
    TextEncoding encoding = TextEncoding::Ansi;
    int startYear = kFirstDrawYear;
    // Records the site gave for an issue held with other numbers: never
    // written, handed to the window to show beside the held ones.
    QList<DrawConflict> conflicts;
};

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

// Appends the draws of one year page. A malformed page, or one record that
// names no playable draw up to lastYear, fails the run; a failed run writes
// nothing, so what was appended before is dropped with it. A record whose
// issue is held with other numbers is never appended: the history would
// hold two versions of one draw, and tickets would be settled against the
// first. It is kept aside as a conflict instead.
void appendPageRecords(const PageBody &body, int lastYear, HeldHistory &held)
{
    const std::optional<QStringList> records = readPageRecords(decodePage(body.bytes, body.contentType));
    if (!records)
        throw DownloadFailure {};
    for (const QString &record : *records) {
        if (!isPlayableDraw(record, lastYear))
            throw DownloadFailure {};
        const std::optional<DrawRecord> draw = drawFromRecord(record);
        const int issue = draw ? draw->issue.toInt() : 0;
        // The site's dates are its own text: only the held draws are asked.
        const GateVerdict verdict = draw
            ? checkDraw(held.draws, issue, {}, draw->numbers, {}, GateRules::HeldOnly)
            : GateVerdict {};
        if (verdict.kind == GateVerdict::Kind::Conflict) {
            const DrawConflict conflict { held.merge.lines().at(verdict.heldIndex), record };
            if (!held.conflicts.contains(conflict)) // a record on two pages is one conflict
                held.conflicts.append(conflict);
            continue;
        }
        if (held.merge.append(record) && draw)
            held.draws.add(issue, QDate::fromString(draw->date, Qt::ISODate), draw->numbers,
                held.merge.lines().size() - 1);
    }
}

// Step 2: reads the newest year from the announcement page, then the pages
// of the years from the one resumed at, appending their draws. Throws
// DownloadAborted or DownloadFailure.
void fetchYearPages(
    const DownloadSettings &settings, int lastYear, HeldHistory &held, const std::atomic<bool> &abort)
{
    DownloadProgress *const progress = settings.progress;
    const auto pageDone = [progress] {
        if (progress)
            progress->pagesDone.fetchAndAddRelease(1);
    };
    PageFetcher fetcher(settings.stallTimeoutMs, settings.maxBodyBytes, abort);
    try {
        const QString announcement = settings.site + QStringLiteral("/zs/gonggao.php?type=ssq");
        fetcher.send(announcement);
        const PageBody head = fetcher.receive();
        const std::optional<int> newest = readNewestYear(decodePage(head.bytes, head.contentType));
        if (!newest)
            throw DownloadFailure {}; // no year after the first issue marker
        const int newestYear = *newest;
        if (newestYear > lastYear)
            throw DownloadFailure {};
        if (progress)
            progress->pagesTotal.storeRelease(1 + std::max(0, newestYear - held.startYear + 1));
        pageDone();
        const auto yearPage
            = [&](int year) { return announcement + QStringLiteral("&year=") + QString::number(year); };
        if (held.startYear <= newestYear)
            fetcher.send(yearPage(held.startYear));
        for (int year = held.startYear; year <= newestYear; ++year) {
            const PageBody body = fetcher.receive();
            // Page N+1 is asked for as soon as page N has arrived, before N is
            // read: the site answers on the idle kept-alive connection while
            // this thread decodes and reads. Still one request at a time, in
            // year order.
            if (year < newestYear)
                fetcher.send(yearPage(year + 1));
            appendPageRecords(body, lastYear, held);
            pageDone();
        }
    } catch (const DownloadFailure &) {
        fetcher.cancel(); // a page sent ahead must not go on while the user reads the message
        throw;
    }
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
    // No draw lies after next year: a later year on a page or in the file is
    // a fault, and must not send a run after years that do not exist.
    const int lastYear = calendar::lastDrawYear();

    std::optional<HeldHistory> held = loadHistoryFile(path, lastYear, tell);
    if (!held)
        return;
    const qsizetype heldLines = held->merge.lines().size();

    try {
        fetchYearPages(m_settings, lastYear, *held, s_abort);
    } catch (const DownloadAborted &) {
        return;
    } catch (const DownloadFailure &) {
        tell(downloadFailedMessage());
        if (progress)
            progress->failed.storeRelease(1);
        return;
    }

    // Step 3: the file written whole, or left as it was.
    try {
        saveHistory(path, held->merge.lines(), held->encoding);
        if (progress) {
            progress->added.storeRelease(int(held->merge.lines().size() - heldLines));
            progress->setConflicts(held->conflicts);
            progress->succeeded.storeRelease(1);
        }
    } catch (const HistoryError &e) {
        tell(QStringLiteral("历史文件保存失败，原文件保持不变。\n%1").arg(e.message()));
    }
}

} // namespace ssq

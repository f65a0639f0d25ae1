#include "up_ssq.h"

#include "drawmerge.h"
#include "historyfile.h"
#include "resultspage.h"

#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <memory>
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

// A failure of the download itself; the run reports it with the one message.
// The user sees the one message whatever the cause, so it carries nothing.
struct DownloadFailure { };

// The run was aborted because the program is closing.
struct Aborted { };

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

// A page as it arrived: its body, undecoded, and its declared content type.
struct PageBody {
    QByteArray bytes;
    QString contentType;
};

class Run {
public:
    explicit Run(const DownloadSettings &settings)
        : m_settings(settings)
    {
    }
    ~Run()
    {
        cancel();
        // Closing the client waits for its network thread. Deferred, it
        // happens when this thread ends, after the counter has been raised;
        // shutdown() still waits for it.
        m_network->deleteLater();
    }

    // Sends a GET and returns at once; receive() waits for its answer. Only
    // one request is out at a time, so the run keeps a single connection.
    void send(const QString &address);
    // Waits for the request sent last and returns its body. Throws Aborted
    // when the program is closing, DownloadFailure on a transport error, a
    // time-out, a status other than 2xx or a body over the limit.
    PageBody receive();
    // Drops the request that is out, if any.
    void cancel();

    void readRecords(const QString &page, int lastYear);

    DrawMerge merge;

private:
    const DownloadSettings &m_settings;
    // One client for the whole run: cookies and connections carry over.
    QNetworkAccessManager *m_network = new QNetworkAccessManager;
    QNetworkReply *m_pending = nullptr;
};

void Run::send(const QString &address)
{
    Q_ASSERT(!m_pending);
    QNetworkRequest request { QUrl(address) };
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(m_settings.stallTimeoutMs);

    QNetworkReply *reply = m_network->get(request);
    const qint64 limit = m_settings.maxBodyBytes;
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
            if (received > limit || total > limit)
                reply->abort(); // fails the request
        });
    m_pending = reply;
}

PageBody Run::receive()
{
    QNetworkReply *const reply = std::exchange(m_pending, nullptr);
    Q_ASSERT(reply);
    // Released however this ends; not before, as the body is read from it.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> release(
        reply, [](QNetworkReply *r) { r->deleteLater(); });

    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer abortPoll;
        QObject::connect(&abortPoll, &QTimer::timeout, reply, [reply] {
            if (s_abort)
                reply->abort();
        });
        abortPoll.start(50);
        if (!reply->isFinished())
            loop.exec();
    }

    if (s_abort)
        throw Aborted {};
    if (reply->error() != QNetworkReply::NoError)
        throw DownloadFailure {}; // transport error, time-out, an error status, or too large
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        throw DownloadFailure {}; // a redirect, among others
    PageBody body { reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString() };
    if (body.bytes.size() > m_settings.maxBodyBytes)
        throw DownloadFailure {};
    return body;
}

void Run::cancel()
{
    if (QNetworkReply *reply = std::exchange(m_pending, nullptr)) {
        reply->abort();
        reply->deleteLater();
    }
}

// Appends the draws of one year page. A malformed page, or one record that
// names no playable draw up to lastYear, fails the run; a failed run writes
// nothing, so what was appended before is dropped with it.
void Run::readRecords(const QString &page, int lastYear)
{
    const std::optional<QStringList> records = readPageRecords(page);
    if (!records)
        throw DownloadFailure {};
    for (const QString &record : *records) {
        if (!isPlayableDraw(record, lastYear))
            throw DownloadFailure {};
        merge.append(record);
    }
}

} // namespace

void get_ssq::Execute()
{
    const auto tell = [this](const QString &text) {
        if (m_settings.tellUser && !s_abort)
            m_settings.tellUser(text);
    };

    Run run(m_settings);
    DownloadProgress *const progress = m_settings.progress;
    const auto pageDone = [progress] {
        if (progress)
            progress->pagesDone.fetchAndAddRelease(1);
    };
    const QString path = m_settings.historyPath ? m_settings.historyPath() : historyFilePath();
    const QString shownPath = QDir::toNativeSeparators(path);

    // No draw lies after next year: a later year on a page or in the file is
    // a fault, and must not send a run after years that do not exist.
    const int lastYear = QDate::currentDate().year() + 1;
    int startYear = kFirstDrawYear;
    TextEncoding encoding = TextEncoding::Ansi;
    if (QFile::exists(path)) {
        try {
            HistoryText text = loadHistory(path);
            if (text.hasDecodeErrors) {
                tell(QStringLiteral("历史文件 %1 中有无法识别的字符。为免损坏文件，本次没有更新它。")
                         .arg(shownPath));
                return;
            }
            encoding = text.encoding;
            run.merge = DrawMerge(std::move(text.lines));
        } catch (const HistoryError &e) {
            tell(QStringLiteral("无法读取历史文件，本次没有更新。\n%1").arg(e.message()));
            return;
        }
    }
    const qsizetype heldLines = run.merge.lines().size();
    if (!run.merge.lines().isEmpty()) {
        const QStringView year = QStringView(run.merge.lines().constLast()).left(4);
        if (!isYear(year)) {
            tell(QStringLiteral("历史文件 %1 的最后一行不以年份开头，无法确定从哪一年续传，本次没有更新。")
                     .arg(shownPath));
            return;
        }
        startYear = year.toInt();
        if (startYear < kFirstDrawYear || startYear > lastYear) {
            tell(downloadFailedMessage());
            return;
        }
    }

    try {
        const QString announcement = m_settings.site + QStringLiteral("/zs/gonggao.php?type=ssq");
        run.send(announcement);
        const PageBody head = run.receive();
        const std::optional<int> newest = readNewestYear(decodePage(head.bytes, head.contentType));
        if (!newest)
            throw DownloadFailure {}; // no year after the first issue marker
        const int newestYear = *newest;
        if (newestYear > lastYear)
            throw DownloadFailure {};
        if (progress)
            progress->pagesTotal.storeRelease(1 + std::max(0, newestYear - startYear + 1));
        pageDone();
        const auto yearPage
            = [&](int year) { return announcement + QStringLiteral("&year=") + QString::number(year); };
        if (startYear <= newestYear)
            run.send(yearPage(startYear));
        for (int year = startYear; year <= newestYear; ++year) {
            const PageBody body = run.receive();
            // Page N+1 is asked for as soon as page N has arrived, before N is
            // read: the site answers on the idle kept-alive connection while
            // this thread decodes and reads. Still one request at a time, in
            // year order.
            if (year < newestYear)
                run.send(yearPage(year + 1));
            run.readRecords(decodePage(body.bytes, body.contentType), lastYear);
            pageDone();
        }
    } catch (const Aborted &) {
        return;
    } catch (const DownloadFailure &) {
        run.cancel(); // a page sent ahead must not go on while the user reads the message
        tell(downloadFailedMessage());
        if (progress)
            progress->failed.storeRelease(1);
        return;
    }

    try {
        saveHistory(path, run.merge.lines(), encoding);
        if (progress) {
            progress->added.storeRelease(int(run.merge.lines().size() - heldLines));
            progress->succeeded.storeRelease(1);
        }
    } catch (const HistoryError &e) {
        tell(QStringLiteral("历史文件保存失败，原文件保持不变。\n%1").arg(e.message()));
    }
}

} // namespace ssq

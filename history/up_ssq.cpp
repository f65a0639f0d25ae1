#include "up_ssq.h"

#include "drawmerge.h"
#include "historyfile.h"
#include "resultspage.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <atomic>

namespace ssq {

namespace {

constexpr int kDefaultStartYear = 2003;

// Only one run at a time. s_current is the running worker, if any; both are
// touched only under s_lock, except the flags.
QMutex s_lock;
get_ssq *s_current = nullptr;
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

QString charsetFromContentType(const QString &contentType)
{
    static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(contentType);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString charsetFromMeta(const QByteArray &body)
{
    // Both <meta charset="gbk"> and <meta http-equiv=... content="text/html; charset=gbk">.
    static const QRegularExpression re(QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(QString::fromLatin1(body.left(4096)));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Decodes a page by its declared charset. The GB labels name what browsers
// read as GB18030, a superset: pages labelled gb2312 routinely hold GBK
// characters.
QString decodeBody(const QByteArray &body, const QString &headerCharset)
{
    QString charset = headerCharset.isEmpty() ? charsetFromMeta(body) : headerCharset;
    const QString label = charset.toLower();
    if (label == u"gb2312" || label == u"gbk" || label == u"x-gbk" || label == u"gb_2312-80"
        || label == u"chinese" || label == u"csgb2312" || label == u"euc-cn")
        charset = QStringLiteral("GB18030");
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromLatin1(body); // one character per byte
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
    }
    if (settings.finished)
        settings.finished->storeRelease(0);
    auto *worker = new get_ssq(settings);
    {
        QMutexLocker locker(&s_lock);
        s_current = worker;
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
    get_ssq *current = nullptr;
    {
        QMutexLocker locker(&s_lock);
        current = s_current;
    }
    // The worker is deleted later on this (the starting) thread, so it stays
    // valid while we wait here.
    return !current || current->wait(QDeadlineTimer(timeoutMs));
}

void get_ssq::run()
{
    Execute();
    {
        QMutexLocker locker(&s_lock);
        s_current = nullptr;
    }
    // The counter goes up while the run still counts as going: an update
    // request that comes in between is refused, and the poll then shows this
    // run's result. Had the flag dropped first, a new run could reset the
    // counter and this run's raise would trigger a fill while it writes.
    if (m_settings.finished)
        m_settings.finished->fetchAndAddOrdered(1);
    s_running = false;
}

namespace {

class Run {
public:
    explicit Run(const DownloadSettings &settings)
        : m_settings(settings)
    {
    }

    QString fetch(const QString &address);
    void readRecords(const QString &page);

    DrawMerge merge;

private:
    const DownloadSettings &m_settings;
    QNetworkAccessManager m_network; // one client for the whole run: cookies and connections carry over
};

QString Run::fetch(const QString &address)
{
    QNetworkRequest request { QUrl(address) };
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(m_settings.stallTimeoutMs);

    QNetworkReply *reply = m_network.get(request);
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (received > m_settings.maxBodyBytes || total > m_settings.maxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer abortPoll;
    QObject::connect(&abortPoll, &QTimer::timeout, reply, [reply] {
        if (s_abort)
            reply->abort();
    });
    abortPoll.start(50);
    if (!reply->isFinished())
        loop.exec();
    reply->deleteLater();

    if (s_abort)
        throw Aborted {};
    if (tooLarge)
        throw DownloadFailure {};
    if (reply->error() != QNetworkReply::NoError)
        throw DownloadFailure {}; // transport error, time-out, or an error status
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        throw DownloadFailure {}; // a redirect, among others
    const QByteArray body = reply->readAll();
    if (body.size() > m_settings.maxBodyBytes)
        throw DownloadFailure {};
    return decodeBody(
        body, charsetFromContentType(reply->header(QNetworkRequest::ContentTypeHeader).toString()));
}

// Appends the draws of one year page; a malformed page fails the run.
void Run::readRecords(const QString &page)
{
    const std::optional<QStringList> records = readPageRecords(page);
    if (!records)
        throw DownloadFailure {};
    for (const QString &record : *records)
        merge.append(record);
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

    int startYear = kDefaultStartYear;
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
    }

    try {
        const QString announcement = m_settings.site + QStringLiteral("/zs/gonggao.php?type=ssq");
        const QString page = run.fetch(announcement);
        const std::optional<int> newest = readNewestYear(page);
        if (!newest)
            throw DownloadFailure {}; // no year after the first issue marker
        const int newestYear = *newest;
        if (progress)
            progress->pagesTotal.storeRelease(1 + std::max(0, newestYear - startYear + 1));
        pageDone();
        for (int year = startYear; year <= newestYear; ++year) {
            run.readRecords(run.fetch(announcement + QStringLiteral("&year=") + QString::number(year)));
            pageDone();
        }
    } catch (const Aborted &) {
        return;
    } catch (const DownloadFailure &) {
        tell(downloadFailedMessage());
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

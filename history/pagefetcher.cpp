#include "history/pagefetcher.h"

#include "history/refusal.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace ssq {

namespace {

// What a failed reply learnt on its way, kept on the reply itself.
constexpr char kTooLarge[] = "ssqTooLarge";
constexpr char kSslError[] = "ssqSslError";
constexpr char kRedirectedAway[] = "ssqRedirectedAway";
constexpr char kTooSlow[] = "ssqTooSlow";

QString tooLargeReason(qint64 limit)
{
    return QStringLiteral("数据超过 %1 KB 的上限").arg((limit + 1023) / 1024);
}

QString statusReason(int status)
{
    if (status >= 300 && status <= 399)
        return QStringLiteral("网址转到了别处（HTTP %1）").arg(status);
    return QStringLiteral("返回 HTTP %1").arg(status);
}

QString failureReason(const QNetworkReply &reply, int status, qint64 limit)
{
    if (reply.property(kTooLarge).toBool())
        return tooLargeReason(limit);
    if (reply.property(kTooSlow).toBool())
        return QStringLiteral("网站答复太慢，没能按时收完");
    if (const QString away = reply.property(kRedirectedAway).toString(); !away.isEmpty())
        return QStringLiteral("网址转到了别处：%1").arg(away);
    if (const QString ssl = reply.property(kSslError).toString(); !ssl.isEmpty())
        return QStringLiteral("证书有误：%1").arg(ssl);
    if (status != 0)
        return statusReason(status);
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError: // the transfer timeout aborts so
    case QNetworkReply::TimeoutError:
        return QStringLiteral("连接超时");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到服务器 %1").arg(reply.url().host());
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("服务器拒绝连接");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("安全连接失败");
    default:
        return QStringLiteral("网络错误：%1").arg(reply.errorString());
    }
}

} // namespace

PageFetcher::PageFetcher(int stallTimeoutMs, qint64 maxBodyBytes, const std::atomic<bool> &abort, FetchPace pace)
    : m_stallTimeoutMs(stallTimeoutMs)
    , m_maxBodyBytes(maxBodyBytes)
    , m_abort(abort)
    , m_pace(pace)
    , m_network(new QNetworkAccessManager)
{
}

PageFetcher::~PageFetcher()
{
    cancel();
    // Closing the client waits for its network thread. Deferred, it happens
    // when this thread ends, after the run's counter has been raised; the
    // worker's shutdown() still waits for it.
    m_network->deleteLater();
}

void PageFetcher::send(const QString &address, const RequestStyle &style)
{
    Q_ASSERT(!m_pending);
    // A site asked for page after page is given a moment between them.
    if (m_sinceAnswer.isValid()) {
        while (!m_abort && m_sinceAnswer.elapsed() < m_pace.gapMs && !m_pace.sourceDeadline.hasExpired())
            QThread::msleep(20);
    }
    m_requestDeadline = m_pace.requestDeadlineMs > 0 ? QDeadlineTimer(m_pace.requestDeadlineMs)
                                                     : QDeadlineTimer(QDeadlineTimer::Forever);
    const QUrl url(address);
    QNetworkRequest request { url };
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
        style.followSameHostHttps ? QNetworkRequest::UserVerifiedRedirectPolicy
                                  : QNetworkRequest::ManualRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Accept-Encoding", "identity");
    for (const auto &[name, value] : style.headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(m_stallTimeoutMs);

    QNetworkReply *reply = m_network->get(request);
    const qint64 limit = m_maxBodyBytes;
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
            if (received > limit || total > limit) {
                reply->setProperty(kTooLarge, true);
                reply->abort(); // fails the request
            }
        });
    // Certificate errors are never ignored: the request fails, and the
    // first error is its reason.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply](const QList<QSslError> &errors) {
        if (!errors.isEmpty())
            reply->setProperty(kSslError, errors.first().errorString());
    });
    if (style.followSameHostHttps) {
        const QString host = url.host();
        QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, host](const QUrl &target) {
            if (target.scheme() == u"https" && target.host().compare(host, Qt::CaseInsensitive) == 0) {
                emit reply->redirectAllowed();
            } else {
                reply->setProperty(kRedirectedAway, target.toString());
                reply->abort();
            }
        });
    }
    m_pending = reply;
}

PageBody PageFetcher::receive()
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
        QObject::connect(&abortPoll, &QTimer::timeout, reply, [this, reply] {
            if (m_abort)
                reply->abort();
        });
        abortPoll.start(50);
        // Whichever comes first: the request's own deadline or the source's.
        const qint64 left = std::min(m_requestDeadline.remainingTime() < 0 ? std::numeric_limits<qint64>::max()
                                                                           : m_requestDeadline.remainingTime(),
            m_pace.sourceDeadline.remainingTime() < 0 ? std::numeric_limits<qint64>::max()
                                                      : m_pace.sourceDeadline.remainingTime());
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, [reply] {
            reply->setProperty(kTooSlow, true);
            reply->abort();
        });
        if (left != std::numeric_limits<qint64>::max())
            deadline.start(int(std::min<qint64>(left, std::numeric_limits<int>::max())));
        if (!reply->isFinished())
            loop.exec();
    }
    m_sinceAnswer.start();

    if (m_abort)
        throw DownloadAborted {};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299)) {
        // The body of a refusal tells its kind: "请求已被拦截" comes with 567.
        const QByteArray refusalBody = reply->read(64 * 1024);
        if (const std::optional<Refusal> refusal = refusalOf(status, refusalBody)) {
            const int retryAfter = reply->rawHeader("Retry-After").trimmed().toInt();
            throw DownloadFailure { refusalText(*refusal, retryAfter), status, retryAfter };
        }
    }
    if (reply->error() != QNetworkReply::NoError)
        throw DownloadFailure { failureReason(*reply, status, m_maxBodyBytes), status };
    if (status < 200 || status > 299)
        throw DownloadFailure { statusReason(status), status }; // a redirect, among others
    PageBody body { reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString() };
    if (body.bytes.size() > m_maxBodyBytes)
        throw DownloadFailure { tooLargeReason(m_maxBodyBytes) };
    return body;
}

void PageFetcher::cancel()
{
    if (QNetworkReply *reply = std::exchange(m_pending, nullptr)) {
        reply->abort();
        reply->deleteLater();
    }
}

} // namespace ssq

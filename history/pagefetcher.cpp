#include "history/pagefetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace ssq {

PageFetcher::PageFetcher(int stallTimeoutMs, qint64 maxBodyBytes, const std::atomic<bool> &abort)
    : m_stallTimeoutMs(stallTimeoutMs)
    , m_maxBodyBytes(maxBodyBytes)
    , m_abort(abort)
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

void PageFetcher::send(const QString &address)
{
    Q_ASSERT(!m_pending);
    QNetworkRequest request { QUrl(address) };
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(m_stallTimeoutMs);

    QNetworkReply *reply = m_network->get(request);
    const qint64 limit = m_maxBodyBytes;
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
            if (received > limit || total > limit)
                reply->abort(); // fails the request
        });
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
        if (!reply->isFinished())
            loop.exec();
    }

    if (m_abort)
        throw DownloadAborted {};
    if (reply->error() != QNetworkReply::NoError)
        throw DownloadFailure {}; // transport error, time-out, an error status, or too large
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        throw DownloadFailure {}; // a redirect, among others
    PageBody body { reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString() };
    if (body.bytes.size() > m_maxBodyBytes)
        throw DownloadFailure {};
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

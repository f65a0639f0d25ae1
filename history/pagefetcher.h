#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <atomic>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

namespace ssq {

// A failure of the download itself: a transport error, a time-out, a status
// other than 2xx, a body over the limit, or a page that reads wrong. The
// results site alone is reported with its one message; where several sources
// are tried, the note names each failed one with `reason`, a few plain words.
struct DownloadFailure {
    QString reason;
    int httpStatus = 0; // when the site answered with an error status
    int retryAfterSeconds = 0; // what a 429's Retry-After asked for
};

// The run was aborted because the program is closing.
struct DownloadAborted { };

// A page as it arrived: its body, undecoded, and its declared content type.
struct PageBody {
    QByteArray bytes;
    QString contentType;
};

// How a request presents itself and what it follows.
struct RequestStyle {
    // Sent as they are, for a service that serves only what looks like a
    // browser.
    QList<std::pair<QByteArray, QByteArray>> headers;
    // A redirect to HTTPS on the same host is followed (a site that moved
    // to HTTPS); any other redirect fails. Off: every redirect fails.
    bool followSameHostHttps = false;
};

// How a source's requests are paced and bounded, besides the time-out for a
// request that makes no progress at all.
struct FetchPace {
    // A request whose answer has not come whole by then fails, however
    // steadily its bytes trickle in. 0: no such limit.
    int requestDeadlineMs = 0;
    // The source's own limit: its requests fail once it has passed.
    QDeadlineTimer sourceDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
    // The least time between one answer and the next request to the site.
    int gapMs = 0;
};

// The HTTP side of one download run, on the run's own thread: one client for
// the whole run, so cookies and the kept-alive connection carry over, and one
// request out at a time.
class PageFetcher {
public:
    // A request that makes no progress for `stallTimeoutMs` fails, and so
    // does a body larger than `maxBodyBytes`. Once `abort` turns true, the
    // request that is out is dropped and receive() throws DownloadAborted.
    PageFetcher(int stallTimeoutMs, qint64 maxBodyBytes, const std::atomic<bool> &abort, FetchPace pace = {});
    ~PageFetcher();

    PageFetcher(const PageFetcher &) = delete;
    PageFetcher &operator=(const PageFetcher &) = delete;

    // Sends a GET and returns at once; receive() waits for its answer, so
    // the site can answer while the caller reads the page before.
    void send(const QString &address, const RequestStyle &style = {});
    // Waits for the request sent last and returns its body. Throws
    // DownloadAborted or DownloadFailure.
    PageBody receive();
    // Drops the request that is out, if any.
    void cancel();
    // A source that is making headway is given more time.
    void setSourceDeadline(QDeadlineTimer deadline) { m_pace.sourceDeadline = deadline; }

private:
    const int m_stallTimeoutMs;
    const qint64 m_maxBodyBytes;
    const std::atomic<bool> &m_abort;
    FetchPace m_pace;
    QElapsedTimer m_sinceAnswer; // invalid until the first answer
    QDeadlineTimer m_requestDeadline;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_pending = nullptr;
};

} // namespace ssq

#pragma once

#include <QHash>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

// A results site inside the test process. Each page can be told to
// misbehave: another status, a redirect, a stall, an oversize body.
class TestSite : public QObject {
    Q_OBJECT

public:
    enum class Mode { Normal, Stall, Oversize };

    struct Page {
        Page(int status = 200, const QByteArray &body = {},
            const QByteArray &contentType = "text/html; charset=gbk",
            const QList<QPair<QByteArray, QByteArray>> &headers = {}, Mode mode = Mode::Normal)
            : status(status)
            , body(body)
            , contentType(contentType)
            , headers(headers)
            , mode(mode)
        {
        }
        int status;
        QByteArray body;
        QByteArray contentType;
        QList<QPair<QByteArray, QByteArray>> headers;
        Mode mode;
    };

    TestSite();

    QString address() const;

    // "" is the announcement page, "2003" the page of 2003. Unset pages are
    // answered like a year without draws.
    void setPage(const QString &year, const Page &page);
    void setYears(const QStringList &records); // one page per year, plus the announcement
    static QByteArray html(const QStringList &records, const QByteArray &charset = "gbk");
    static QByteArray gbk(const QString &text);

    // What came in, in order: "" for the announcement, the year otherwise.
    QStringList requests() const;
    QList<QByteArray> cookies() const;
    QList<QByteArray> acceptEncodings() const { return m_acceptEncodings; }
    int connections() const { return m_connections; }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Page> m_pages;
    QStringList m_requests;
    QList<QByteArray> m_cookies;
    QList<QByteArray> m_acceptEncodings;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_stalled;
    int m_connections = 0;
};

Q_DECLARE_METATYPE(TestSite::Page)

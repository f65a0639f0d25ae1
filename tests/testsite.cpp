#include "testsite.h"

#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

TestSite::TestSite()
{
    m_server.route(QStringLiteral("/zs/gonggao.php"),
        [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            const QUrlQuery query = request.query();
            const QString year = query.queryItemValue(QStringLiteral("year"));
            m_requests.append(year);
            m_cookies.append(request.value("Cookie"));
            m_acceptEncodings.append(request.value("Accept-Encoding"));
            const Page page
                = m_pages.value(year, Page { 200, html({}), "text/html; charset=gbk", {}, Mode::Normal });

            // Stall: the head and a little of the body, then nothing more.
            // Oversize: far more body than any page should have.
            QByteArray body = page.body;
            if (page.mode == Mode::Oversize)
                body.append(16 * 1024 * 1024, 'x');
            const qsizetype announced = page.mode == Mode::Stall ? body.size() + 100 : body.size();
            responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(page.status));
            responder.writeHeader("Content-Type", page.contentType);
            for (const auto &[key, value] : page.headers)
                responder.writeHeader(key, value);
            responder.writeHeader("Content-Length", QByteArray::number(announced));
            responder.writeBody(body);
            if (page.mode == Mode::Stall)
                m_stalled.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        });
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    const auto servers = m_server.findChildren<QTcpServer *>();
    for (QTcpServer *server : servers)
        connect(server, &QTcpServer::newConnection, this, [this] { ++m_connections; });
}

QString TestSite::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void TestSite::setPage(const QString &year, const Page &page)
{
    m_pages.insert(year, page);
}

void TestSite::setYears(const QStringList &records)
{
    QHash<QString, QStringList> byYear;
    for (const QString &r : records)
        byYear[r.left(4)].append(r);
    for (auto it = byYear.cbegin(); it != byYear.cend(); ++it)
        setPage(it.key(), Page { 200, html(it.value()), "text/html; charset=gbk", {}, Mode::Normal });
    // Newest draw first on the announcement page, as the real site does.
    QStringList newestFirst(records.crbegin(), records.crend());
    setPage(QString(), Page { 200, html(newestFirst.mid(0, 5)), "text/html; charset=gbk", {}, Mode::Normal });
}

QByteArray TestSite::gbk(const QString &text)
{
    return QStringEncoder("GBK").encode(text);
}

QByteArray TestSite::html(const QStringList &records, const QByteArray &charset)
{
    QString rows;
    for (const QString &r : records) {
        // 2026096:2026-08-20…01 04 16 22 26 31+04
        QString reds = r.mid(19, 17);
        reds.replace(u' ', QStringLiteral("&nbsp;"));
        rows += QStringLiteral(
            "<tr class=\"row\"><td class=\"td_end\"> %1</td><td bgcolor=\"#BDE9FD\">%2</td>"
            "<td class=\"STYLE13\">%3</td><td class=\"STYLE12\">%4</td><td>开奖</td></tr>\n")
                    .arg(r.left(7), r.mid(8, 10), reds, r.mid(37, 2));
    }
    const QString page = QStringLiteral("<html><head><title>双色球开奖公告</title></head><body>"
                                        "<table>\n%1</table></body></html>")
                             .arg(rows);
    QStringEncoder encoder(charset.constData());
    return encoder.encode(page);
}

QStringList TestSite::requests() const
{
    return m_requests;
}

QList<QByteArray> TestSite::cookies() const
{
    return m_cookies;
}

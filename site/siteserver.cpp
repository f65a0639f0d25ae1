#include "siteserver.h"

#include "sitepages.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace ssq::site {

namespace {

using StatusCode = QHttpServerResponse::StatusCode;

const QByteArray htmlType = "text/html; charset=gbk"_ba;

QHttpServerResponse htmlResponse(const QString &page, StatusCode status = StatusCode::Ok)
{
    return QHttpServerResponse(htmlType, toGbk(page), status);
}

QHttpServerResponse notFound()
{
    return htmlResponse(notFoundPage(), StatusCode::NotFound);
}

QHttpServerResponse gonggao(const QList<Draw> &draws, const QHttpServerRequest &request)
{
    // The router matches patterns, so the path is checked here exactly.
    if (request.url().path() != u"/zs/gonggao.php")
        return notFound();
    const QUrlQuery query = request.query();
    if (query.queryItemValue(u"type"_s) != u"ssq")
        return notFound();
    if (!query.hasQueryItem(u"year"_s))
        return htmlResponse(announcementPage(draws));

    static const QRegularExpression yearForm(u"^[1-9][0-9]{3}$"_s);
    const QString year = query.queryItemValue(u"year"_s);
    if (!yearForm.match(year).hasMatch())
        return notFound();
    return htmlResponse(yearPage(draws, year.toInt()));
}

QHttpServerResponse soft(const QHttpServerRequest &request)
{
    if (request.url().path() != u"/soft/" || request.url().query() != u"40239")
        return notFound();
    return htmlResponse(downloadPage());
}

} // namespace

void addSiteRoutes(QHttpServer &server, const QList<Draw> &draws)
{
    server.route(u"/zs/gonggao.php"_s, QHttpServerRequest::Method::Get,
        [draws](const QHttpServerRequest &request) { return gonggao(draws, request); });
    server.route(u"/soft/"_s, QHttpServerRequest::Method::Get,
        [](const QHttpServerRequest &request) { return soft(request); });
    server.setMissingHandler([](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        responder.write(toGbk(notFoundPage()), htmlType, StatusCode::NotFound);
    });
}

quint16 listenOnLoopback(QHttpServer &server, quint16 port)
{
    return server.listen(QHostAddress(QHostAddress::LocalHost), port);
}

} // namespace ssq::site

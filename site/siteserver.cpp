#include "siteserver.h"

#include "sitepages.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QRegularExpression>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <QUrlQuery>
#include <memory>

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

QHttpServerResponse drawNotice(const QList<Draw> &draws, NoticeFault fault, const QHttpServerRequest &request)
{
    if (request.url().path() != drawNoticePath)
        return notFound();
    const NoticeAnswer answer = drawNoticeAnswer(draws, request.query(), fault);
    return QHttpServerResponse(answer.contentType, answer.body, StatusCode(answer.status));
}

QHttpServerResponse soft(const QHttpServerRequest &request)
{
    if (request.url().path() != u"/soft/" || request.url().query() != u"40239")
        return notFound();
    return htmlResponse(downloadPage());
}

// The head and the body leave in separate writes. On a kept-alive
// connection Nagle's algorithm would hold the body back until the client's
// delayed acknowledgement of the head, some 40 ms for every page.
void send(const QHttpServerResponse &response, QHttpServerResponder &&responder)
{
    if (QTcpSocket *socket = responder.socket())
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    response.write(std::move(responder));
}

void sendLater(int delayMs, QHttpServerResponse &&response, QHttpServerResponder &&responder)
{
    if (delayMs <= 0) {
        send(response, std::move(responder));
        return;
    }
    // The responder must outlive this call; it goes with the timer's functor.
    // A client that hangs up meanwhile takes its socket with it: the answer
    // is then dropped, never written to a socket that is gone.
    const QPointer<QTcpSocket> socket = responder.socket();
    auto pending = std::make_shared<std::pair<QHttpServerResponse, QHttpServerResponder>>(
        std::move(response), std::move(responder));
    QTimer::singleShot(delayMs, [pending, socket] {
        if (socket)
            send(pending->first, std::move(pending->second));
    });
}

} // namespace

void addSiteRoutes(QHttpServer &server, const QList<Draw> &draws, int delayMs, NoticeFault noticeFault)
{
    server.route(drawNoticePath.toString(), QHttpServerRequest::Method::Get,
        [draws, delayMs, noticeFault](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            sendLater(delayMs, drawNotice(draws, noticeFault, request), std::move(responder));
        });
    server.route(u"/zs/gonggao.php"_s, QHttpServerRequest::Method::Get,
        [draws, delayMs](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            sendLater(delayMs, gonggao(draws, request), std::move(responder));
        });
    server.route(historyTextPath.toString(), QHttpServerRequest::Method::Get,
        [draws, delayMs](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            sendLater(delayMs,
                request.url().path() == historyTextPath
                    ? QHttpServerResponse("text/plain; charset=utf-8"_ba, historyTextFile(draws))
                    : notFound(),
                std::move(responder));
        });
    server.route(u"/soft/"_s, QHttpServerRequest::Method::Get,
        [delayMs](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            sendLater(delayMs, soft(request), std::move(responder));
        });
    server.setMissingHandler([](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        responder.write(toGbk(notFoundPage()), htmlType, StatusCode::NotFound);
    });
}

quint16 listenOnLoopback(QHttpServer &server, quint16 port)
{
    return server.listen(QHostAddress(QHostAddress::LocalHost), port);
}

} // namespace ssq::site

#include "siteserver.h"

#include "sitepages.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QMetaEnum>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <QUrlQuery>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace ssq::site {

namespace {

using StatusCode = QHttpServerResponder::StatusCode;

const QByteArray htmlType = "text/html; charset=gbk"_ba;

SiteAnswer htmlAnswer(const QString &page, int status = 200)
{
    return { status, htmlType, toGbk(page), {} };
}

SiteAnswer notFound()
{
    return htmlAnswer(notFoundPage(), 404);
}

SiteAnswer gonggao(const QList<Draw> &draws, const QHttpServerRequest &request)
{
    // The router matches patterns, so the path is checked here exactly.
    if (request.url().path() != u"/zs/gonggao.php")
        return notFound();
    const QUrlQuery query = request.query();
    if (query.queryItemValue(u"type"_s) != u"ssq")
        return notFound();
    if (!query.hasQueryItem(u"year"_s))
        return htmlAnswer(announcementPage(draws));

    static const QRegularExpression yearForm(u"^[1-9][0-9]{3}$"_s);
    const QString year = query.queryItemValue(u"year"_s);
    if (!yearForm.match(year).hasMatch())
        return notFound();
    return htmlAnswer(yearPage(draws, year.toInt()));
}

SiteAnswer soft(const QHttpServerRequest &request)
{
    if (request.url().path() != u"/soft/" || request.url().query() != u"40239")
        return notFound();
    return htmlAnswer(downloadPage());
}

// The status line, headers and blank line of an answer. Qt writes the
// status lines it knows; one it has no reason phrase for (the blocking
// firewall's 567) is written here, which Qt would refuse.
void writeHead(const SiteAnswer &answer, QHttpServerResponder &responder)
{
    if (QMetaEnum::fromType<StatusCode>().valueToKey(answer.status)) {
        responder.writeStatusLine(StatusCode(answer.status));
    } else if (QTcpSocket *socket = responder.socket()) {
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " Blocked\r\n");
    }
    responder.writeHeader("Content-Type"_ba, answer.contentType);
    responder.writeHeader("Content-Length"_ba, QByteArray::number(answer.body.size()));
    for (const auto &[name, value] : answer.headers)
        responder.writeHeader(name, value);
}

bool connected(const QPointer<QTcpSocket> &socket)
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

// The head and the body leave in separate writes. On a kept-alive
// connection Nagle's algorithm would hold the body back until the client's
// delayed acknowledgement of the head, some 40 ms for every page.
void send(const SiteAnswer &answer, QHttpServerResponder &&responder)
{
    const QPointer<QTcpSocket> socket = responder.socket();
    if (!connected(socket))
        return;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    writeHead(answer, responder);
    responder.writeBody(answer.body);
}

// A source that trickles: the head at once, then the body a byte every
// byteMs. The client may hang up at any byte; the rest is then dropped, and
// the timer goes with the site should the site close first.
void sendSlowly(QObject *site, const SiteAnswer &answer, QHttpServerResponder &&responder, int byteMs)
{
    const QPointer<QTcpSocket> socket = responder.socket();
    if (!connected(socket))
        return;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    writeHead(answer, responder);
    responder.writeBody(answer.body.left(1)); // ends the head, so it leaves now
    if (answer.body.size() <= 1)
        return;

    struct Trickle {
        QHttpServerResponder responder;
        QByteArray body;
        qsizetype sent = 1;
    };
    auto trickle = std::make_shared<Trickle>(Trickle { std::move(responder), answer.body });
    auto *timer = new QTimer(site);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, trickle, socket] {
        if (connected(socket))
            trickle->responder.writeBody(trickle->body.mid(trickle->sent++, 1));
        if (!connected(socket) || trickle->sent >= trickle->body.size()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(byteMs);
}

struct Sending {
    QObject *site = nullptr;
    int delayMs = 0;
    int slowByteMs = 0; // 0: the body at once
};

void sendAnswer(const Sending &how, const SiteAnswer &answer, QHttpServerResponder &&responder)
{
    if (how.slowByteMs > 0)
        sendSlowly(how.site, answer, std::move(responder), how.slowByteMs);
    else
        send(answer, std::move(responder));
}

void sendLater(const Sending &how, SiteAnswer &&answer, QHttpServerResponder &&responder)
{
    if (how.delayMs <= 0) {
        sendAnswer(how, answer, std::move(responder));
        return;
    }
    // The responder must outlive this call; it goes with the timer's functor.
    // A client that hangs up meanwhile takes its socket with it: the answer
    // is then dropped, never written to a socket that is gone.
    const QPointer<QTcpSocket> socket = responder.socket();
    auto pending = std::make_shared<std::pair<SiteAnswer, QHttpServerResponder>>(
        std::move(answer), std::move(responder));
    QTimer::singleShot(how.delayMs, how.site, [how, pending, socket] {
        if (socket)
            sendAnswer(how, pending->first, std::move(pending->second));
    });
}

using Answerer = std::function<SiteAnswer(const QHttpServerRequest &)>;

// One source at `path`. The router matches patterns, so every answerer
// checks the path exactly.
void addRoute(QHttpServer &server, const QString &path, const Sending &how, Answerer answerer)
{
    server.route(path, QHttpServerRequest::Method::Get,
        [how, answerer = std::move(answerer)](const QHttpServerRequest &request,
            QHttpServerResponder &&responder) { sendLater(how, answerer(request), std::move(responder)); });
}

// How a source's answers leave: a byte at a time under the slow fault.
Sending sendingFor(QHttpServer &server, const SiteOptions &options, SourceFault fault)
{
    return { &server, options.delayMs, fault == SourceFault::Slow ? std::max(options.slowByteMs, 1) : 0 };
}

// A source's answer, or what its fault sends instead.
SiteAnswer faultOr(
    SourceFault fault, const QByteArray &contentType, const std::function<SiteAnswer()> &answer)
{
    if (std::optional<SiteAnswer> refusal = sourceFaultAnswer(fault, contentType))
        return *refusal;
    return answer();
}

} // namespace

void addSiteRoutes(QHttpServer &server, const QList<Draw> &draws, const SiteOptions &options)
{
    const Sending plain { &server, options.delayMs, 0 };

    addRoute(server, drawNoticePath.toString(), sendingFor(server, options, sharedFault(options.noticeFault)),
        [draws, options](const QHttpServerRequest &request) {
            if (request.url().path() != drawNoticePath)
                return notFound();
            return drawNoticeAnswer(draws, request.query(), options.noticeFault, options.noticePageCap);
        });
    addRoute(server, fiveHundredPath.toString(), sendingFor(server, options, options.fiveHundredFault),
        [draws, options](const QHttpServerRequest &request) {
            if (request.url().path() != fiveHundredPath)
                return notFound();
            return faultOr(options.fiveHundredFault, "text/html; charset=utf-8"_ba,
                [&] { return fiveHundredAnswer(draws, request.query(), options.fiveHundredCharset); });
        });
    addRoute(server, zhcwPath.toString(), sendingFor(server, options, options.zhcwFault),
        [draws, options](const QHttpServerRequest &request) {
            if (request.url().path() != zhcwPath)
                return notFound();
            return faultOr(options.zhcwFault, "application/json;charset=UTF-8"_ba,
                [&] { return zhcwAnswer(draws, request.query()); });
        });
    addRoute(server, text17500Path.toString(), sendingFor(server, options, options.text17500Fault),
        [draws, options](const QHttpServerRequest &request) {
            if (request.url().path() != text17500Path)
                return notFound();
            return faultOr(options.text17500Fault, "text/plain"_ba, [&] { return text17500Answer(draws); });
        });

    addRoute(server, u"/zs/gonggao.php"_s, plain,
        [draws](const QHttpServerRequest &request) { return gonggao(draws, request); });
    addRoute(server, historyTextPath.toString(), plain, [draws](const QHttpServerRequest &request) {
        return request.url().path() == historyTextPath
            ? SiteAnswer { 200, "text/plain; charset=utf-8"_ba, historyTextFile(draws), {} }
            : notFound();
    });
    addRoute(server, u"/soft/"_s, plain, [](const QHttpServerRequest &request) { return soft(request); });
    server.setMissingHandler([](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        responder.write(toGbk(notFoundPage()), htmlType, StatusCode::NotFound);
    });
}

void addSiteRoutes(QHttpServer &server, const QList<Draw> &draws, int delayMs, NoticeFault noticeFault)
{
    SiteOptions options;
    options.delayMs = delayMs;
    options.noticeFault = noticeFault;
    addSiteRoutes(server, draws, options);
}

quint16 listenOnLoopback(QHttpServer &server, quint16 port)
{
    return server.listen(QHostAddress(QHostAddress::LocalHost), port);
}

} // namespace ssq::site

#include "sitehistory.h"
#include "siteserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHttpServer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void printLine(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ssq-site"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Stand-in results site: serves the draw history on 127.0.0.1."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption({ u"p"_s, u"port"_s },
        u"Port to listen on (default %1)."_s.arg(ssq::site::defaultPort), u"port"_s,
        QString::number(ssq::site::defaultPort));
    parser.addOption(portOption);
    const QCommandLineOption delayOption(u"delay"_s,
        u"Hold every page back this many milliseconds, like a distant site (default 0)."_s, u"ms"_s, u"0"_s);
    parser.addOption(delayOption);
    const QCommandLineOption noticeFaultOption(u"notice-fault"_s,
        u"Make the draw-notice service misbehave, for tests: %1 (default none)."_s.arg(
            ssq::site::noticeFaultNames().join(u", "_s)),
        u"fault"_s, u"none"_s);
    parser.addOption(noticeFaultOption);
    parser.addPositionalArgument(u"history"_s,
        u"History file in the ssq.dat form; without it a demo history is served."_s, u"[history]"_s);
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        printLine(stderr, u"ssq-site: not a port: %1"_s.arg(parser.value(portOption)));
        return 2;
    }
    bool delayOk = false;
    const int delayMs = parser.value(delayOption).toInt(&delayOk);
    if (!delayOk || delayMs < 0 || delayMs > 60'000) {
        printLine(stderr, u"ssq-site: not a delay: %1"_s.arg(parser.value(delayOption)));
        return 2;
    }
    const std::optional<ssq::site::NoticeFault> noticeFault
        = ssq::site::noticeFaultFromName(parser.value(noticeFaultOption));
    if (!noticeFault) {
        printLine(stderr, u"ssq-site: not a draw-notice fault: %1"_s.arg(parser.value(noticeFaultOption)));
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        printLine(stderr, u"ssq-site: at most one history file"_s);
        return 2;
    }

    QList<ssq::site::Draw> draws;
    if (positional.isEmpty()) {
        draws = ssq::site::demoHistory();
        printLine(stdout, u"Serving the demo history: %1 draws"_s.arg(draws.size()));
    } else {
        const QString path = QDir::toNativeSeparators(positional.constFirst());
        const ssq::site::HistoryLoad load = ssq::site::readHistoryFile(positional.constFirst());
        if (!load.error.isEmpty()) {
            printLine(stderr, u"ssq-site: cannot read %1: %2"_s.arg(path, load.error));
            return 1;
        }
        for (int line : load.skippedLines)
            printLine(stderr, u"ssq-site: %1:%2: not a draw record, skipped"_s.arg(path).arg(line));
        draws = load.draws;
        printLine(stdout, u"Serving %1: %2 draws"_s.arg(path).arg(draws.size()));
    }

    QHttpServer server;
    ssq::site::addSiteRoutes(server, draws, delayMs, *noticeFault);
    const quint16 listening = ssq::site::listenOnLoopback(server, quint16(port));
    if (listening == 0) {
        printLine(stderr, u"ssq-site: cannot listen on 127.0.0.1:%1"_s.arg(port));
        return 1;
    }
    printLine(stdout, u"Listening on http://127.0.0.1:%1/zs/gonggao.php?type=ssq"_s.arg(listening));
    return app.exec();
}

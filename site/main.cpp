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

QStringList sharedFaultNames()
{
    return ssq::site::sourceFaultNames().mid(1); // without "none"
}

QStringList noticeOnlyFaultNames()
{
    QStringList names;
    for (const QString &name : ssq::site::noticeFaultNames()) {
        if (!ssq::site::sourceFaultFromName(name))
            names.append(name);
    }
    return names;
}

// Reads "source=fault" texts into `options`; the error, or empty.
QString readFaults(const QStringList &faults, ssq::site::SiteOptions *options)
{
    using ssq::site::Source;
    QList<Source> seen;
    for (const QString &text : faults) {
        const qsizetype equals = text.indexOf(u'=');
        const std::optional<Source> source
            = equals < 0 ? std::nullopt : ssq::site::sourceFromName(QStringView(text).left(equals));
        if (!source)
            return u"not a source=fault: %1"_s.arg(text);
        if (seen.contains(*source))
            return u"a second fault for one source: %1"_s.arg(text);
        seen.append(*source);
        const QStringView name = QStringView(text).sliced(equals + 1);
        if (*source == Source::Official) {
            const std::optional<ssq::site::NoticeFault> fault = ssq::site::noticeFaultFromName(name);
            if (!fault)
                return u"not a draw-notice fault: %1"_s.arg(name);
            options->noticeFault = *fault;
            continue;
        }
        const std::optional<ssq::site::SourceFault> fault = ssq::site::sourceFaultFromName(name);
        if (!fault)
            return u"not a fault of that source: %1"_s.arg(text);
        switch (*source) {
        case Source::FiveHundred:
            options->fiveHundredFault = *fault;
            break;
        case Source::Zhcw:
            options->zhcwFault = *fault;
            break;
        case Source::Text17500:
            options->text17500Fault = *fault;
            break;
        case Source::Official:
            break;
        }
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ssq-site"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Stand-in for the web: serves the draw history on 127.0.0.1, as each source "
        "the program reads answers:\n"
        "  /zs/gonggao.php?type=ssq[&year=YYYY]    the results site\n"
        "  /cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=ssq&...\n"
        "                                          the official notices (official)\n"
        "  /ssq/history/newinc/history.php?start=NNNNN&end=NNNNN, ?limit=N\n"
        "                                          500彩票网's history table (500)\n"
        "  /port/client_json.php?transactionType=10001001&lotteryId=1&issueCount=N\n"
        "                                          中彩网's JSON, JSONP with callback= (zhcw)\n"
        "  /ssq_asc.txt                            17500's text file (17500)\n"
        "  /data/ssq.txt, /soft/?40239             the history as text, the download page"_s);
    parser.addHelpOption();
    const QCommandLineOption portOption({ u"p"_s, u"port"_s },
        u"Port to listen on (default %1)."_s.arg(ssq::site::defaultPort), u"port"_s,
        QString::number(ssq::site::defaultPort));
    parser.addOption(portOption);
    const QCommandLineOption delayOption(u"delay"_s,
        u"Hold every page back this many milliseconds, like a distant site (default 0)."_s, u"ms"_s, u"0"_s);
    parser.addOption(delayOption);
    const QCommandLineOption faultOption(u"fault"_s,
        u"Make one source misbehave, for tests; may be given once per source. Sources: %1. "
        "Faults of every source: %2. The official notices' own: %3."_s.arg(
            ssq::site::sourceNames().join(u", "_s), sharedFaultNames().join(u", "_s),
            noticeOnlyFaultNames().join(u", "_s)),
        u"source=fault"_s);
    parser.addOption(faultOption);
    const QCommandLineOption noticeFaultOption(
        u"notice-fault"_s, u"The same as --fault official=<fault> (default none)."_s, u"fault"_s, u"none"_s);
    parser.addOption(noticeFaultOption);
    const QCommandLineOption slowOption(u"slow-byte-ms"_s,
        u"Under the slow fault, send the body one byte this many milliseconds apart (default %1)."_s.arg(
            ssq::site::SiteOptions().slowByteMs),
        u"ms"_s, QString::number(ssq::site::SiteOptions().slowByteMs));
    parser.addOption(slowOption);
    const QCommandLineOption pageCapOption(u"notice-page-cap"_s,
        u"The most draws the official notices send a page, whatever pageSize asks (default %1)."_s.arg(
            ssq::site::defaultNoticePageCap),
        u"draws"_s, QString::number(ssq::site::defaultNoticePageCap));
    parser.addOption(pageCapOption);
    const QCommandLineOption charsetOption(u"500-charset"_s,
        u"The charset of 500彩票网's history table: utf-8 or gb2312 (default utf-8)."_s, u"charset"_s,
        u"utf-8"_s);
    parser.addOption(charsetOption);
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
    ssq::site::SiteOptions options;
    options.delayMs = delayMs;
    QStringList faults = parser.values(faultOption);
    if (parser.isSet(noticeFaultOption))
        faults.prepend(u"official="_s + parser.value(noticeFaultOption));
    if (const QString error = readFaults(faults, &options); !error.isEmpty()) {
        printLine(stderr, u"ssq-site: "_s + error);
        return 2;
    }
    bool slowOk = false;
    options.slowByteMs = parser.value(slowOption).toInt(&slowOk);
    if (!slowOk || options.slowByteMs < 1 || options.slowByteMs > 60'000) {
        printLine(stderr, u"ssq-site: not a byte interval: %1"_s.arg(parser.value(slowOption)));
        return 2;
    }
    bool capOk = false;
    options.noticePageCap = parser.value(pageCapOption).toInt(&capOk);
    if (!capOk || options.noticePageCap < 1 || options.noticePageCap > 10'000) {
        printLine(stderr, u"ssq-site: not a page cap: %1"_s.arg(parser.value(pageCapOption)));
        return 2;
    }
    const QString charset = parser.value(charsetOption);
    if (charset == u"gb2312") {
        options.fiveHundredCharset = ssq::site::PageCharset::Gb2312;
    } else if (charset != u"utf-8") {
        printLine(stderr, u"ssq-site: not a charset of the 500 table: %1"_s.arg(charset));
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
    ssq::site::addSiteRoutes(server, draws, options);
    const quint16 listening = ssq::site::listenOnLoopback(server, quint16(port));
    if (listening == 0) {
        printLine(stderr, u"ssq-site: cannot listen on 127.0.0.1:%1"_s.arg(port));
        return 1;
    }
    printLine(stdout, u"Listening on http://127.0.0.1:%1/zs/gonggao.php?type=ssq"_s.arg(listening));
    return app.exec();
}

#include "history/drawnotice.h"
#include "realhistory.h"
#include "sitehistory.h"
#include "sitenotice.h"
#include "sitepages.h"
#include "siteserver.h"

#include <QFile>
#include <QHttpServer>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using ssq::site::Draw;

namespace {

// The four texts a reader of the results site finds the fields by, with the
// width of the field after each.
struct Marker {
    QString text;
    int width;
};
const Marker issueMarker { u"end\"> "_s, 7 };
const Marker dateMarker { u"BDE9FD\">"_s, 10 };
const Marker redMarker { u"STYLE13\">"_s, 42 };
const Marker blueMarker { u"STYLE12\">"_s, 2 };

// Reads the draw records out of a page the way the download worker does:
// each field is the fixed number of characters after the first marker in the
// rest of the page, and reading goes on just after the field's first
// character. A missing marker yields a record that no expectation matches.
QStringList readRecords(QString text)
{
    QStringList records;
    while (text.contains(issueMarker.text)) {
        QString record;
        bool complete = true;
        const auto take = [&](const Marker &marker) {
            const qsizetype at = text.indexOf(marker.text);
            if (at < 0) {
                complete = false;
                return QString();
            }
            const qsizetype start = at + marker.text.size();
            const QString field = text.mid(start, marker.width);
            text = text.mid(start + 1);
            return field;
        };
        record += take(issueMarker) + u':';
        record += take(dateMarker) + QChar(0x2026);
        record += take(redMarker) + u'+';
        record += take(blueMarker);
        record.replace(u"&nbsp;"_s, u" "_s);
        records.append(complete ? record : u"<marker missing> "_s + record);
    }
    return records;
}

QString fromGbk(const QByteArray &bytes)
{
    QStringDecoder gbk("GBK");
    return gbk(bytes);
}

QByteArray gbkBytes(const QString &text)
{
    QStringEncoder gbk("GBK");
    return gbk(text);
}

QStringList recordLines(const QList<Draw> &draws)
{
    QStringList lines;
    for (const Draw &draw : draws)
        lines.append(ssq::site::recordLine(draw));
    return lines;
}

QString realHistoryPath()
{
    return QStringLiteral(SSQ_REAL_HISTORY);
}

QStringList realHistoryLines()
{
    QFile file(realHistoryPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(u"\r?\n"_s));
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString siteBinary()
{
    return QStringLiteral(SSQ_TEST_BINARY_DIR) + u"/site/ssq-site"_s;
}

struct Reply {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

} // namespace

class TestSite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void parseRecordLine_data();
    void parseRecordLine();
    void decodeHistoryBytes_data();
    void decodeHistoryBytes();
    void readHistoryFile_skipsLinesThatAreNotDraws();
    void readHistoryFile_realHistory_keepsEveryLine();
    void readHistoryFile_missingFile_reportsError();

    void demoHistory_isPlausible();
    void demoHistory_isAlwaysTheSame();

    void yearPages_giveBackEveryDrawInOrder_data();
    void yearPages_giveBackEveryDrawInOrder();
    void announcement_listsNewestDrawsFirst_data();
    void announcement_listsNewestDrawsFirst();
    void drawPages_carryMarkersOnlyInDrawRows_data();
    void drawPages_carryMarkersOnlyInDrawRows();
    void yearWithoutDraws_givesPageWithoutMarkers_data();
    void yearWithoutDraws_givesPageWithoutMarkers();
    void pages_areSentInGbkWithCharsetDeclared_data();
    void pages_areSentInGbkWithCharsetDeclared();
    void unknownAddresses_answer404_data();
    void unknownAddresses_answer404();
    void delayedSite_servesTheSamePages();

    void drawNotice_answersTheQuery_data();
    void drawNotice_answersTheQuery();
    void drawNotice_pagesThroughTheWholeHistory();
    void drawNotice_faultModes_data();
    void drawNotice_faultModes();
    void drawNotice_madeUpPrizesArePlausibleAndFixed();

    void listenOnLoopback_bindsLoopbackOnly();
    void listenOnLoopback_refusesOtherAddresses();
    void listenOnLoopback_portTaken_returnsZero();
    void delayedAnswer_toAClientThatHungUp_isDropped();

    void executable_servesHistoryOnGivenPort_data();
    void executable_servesHistoryOnGivenPort();
    void executable_badCommandLine_fails_data();
    void executable_badCommandLine_fails();
    void executable_noticeFault_isServed();

private:
    struct Site {
        std::unique_ptr<QHttpServer> server;
        quint16 port = 0;
    };
    Site startSite(const QList<Draw> &draws, int delayMs = 0,
        ssq::site::NoticeFault noticeFault = ssq::site::NoticeFault::None);
    QList<Draw> drawsFor(const QString &source);
    Reply get(quint16 port, const QString &pathAndQuery);

    QNetworkAccessManager m_network;
};

void TestSite::initTestCase()
{
    // The site is on this machine; a proxy from the environment must not
    // stand in between.
    m_network.setProxy(QNetworkProxy::NoProxy);
}

TestSite::Site TestSite::startSite(const QList<Draw> &draws, int delayMs, ssq::site::NoticeFault noticeFault)
{
    Site site;
    site.server = std::make_unique<QHttpServer>();
    ssq::site::addSiteRoutes(*site.server, draws, delayMs, noticeFault);
    site.port = ssq::site::listenOnLoopback(*site.server, 0);
    return site;
}

QList<Draw> TestSite::drawsFor(const QString &source)
{
    if (source == u"demo")
        return ssq::site::demoHistory();
    return ssq::site::readHistoryFile(realHistoryPath()).draws;
}

Reply TestSite::get(quint16 port, const QString &pathAndQuery)
{
    const QUrl url(u"http://127.0.0.1:%1%2"_s.arg(port).arg(pathAndQuery));
    std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(url)));
    Reply result;
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 20000)) {
        result.error = QNetworkReply::TimeoutError;
        return result;
    }
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->rawHeader("Content-Type");
    result.body = reply->readAll();
    return result;
}

void TestSite::parseRecordLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("draw") << u"2026096:2026-08-20…01 04 16 22 26 31+04"_s << true;
    QTest::newRow("short issue") << u"202696:2026-08-20…01 04 16 22 26 31+04"_s << false;
    QTest::newRow("short date") << u"2026096:2026-8-20…01 04 16 22 26 31+04"_s << false;
    QTest::newRow("five reds") << u"2026096:2026-08-20…01 04 16 22 26+04"_s << false;
    QTest::newRow("one-digit red") << u"2026096:2026-08-20…1 04 16 22 26 31+04"_s << false;
    QTest::newRow("three-digit blue") << u"2026096:2026-08-20…01 04 16 22 26 31+104"_s << false;
    QTest::newRow("dots for ellipsis") << u"2026096:2026-08-20...01 04 16 22 26 31+04"_s << false;
    QTest::newRow("markup in date") << u"2026096:2026<08-20…01 04 16 22 26 31+04"_s << false;
    QTest::newRow("trailing space") << u"2026096:2026-08-20…01 04 16 22 26 31+04 "_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestSite::parseRecordLine()
{
    QFETCH(QString, line);
    QFETCH(bool, accepted);

    const std::optional<Draw> draw = ssq::site::parseRecordLine(line);
    QCOMPARE(draw.has_value(), accepted);
    if (draw) {
        QCOMPARE(draw->issue, u"2026096"_s);
        QCOMPARE(draw->date, u"2026-08-20"_s);
        QCOMPARE(draw->reds, QStringList({ u"01"_s, u"04"_s, u"16"_s, u"22"_s, u"26"_s, u"31"_s }));
        QCOMPARE(draw->blue, u"04"_s);
        QCOMPARE(draw->year(), 2026);
        QCOMPARE(ssq::site::recordLine(*draw), line);
    }
}

void TestSite::decodeHistoryBytes_data()
{
    const QString line = u"2003001:2003-02-23…10 11 12 13 26 28+11\r\n"_s;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QStringEncoder utf16le(QStringEncoder::Utf16LE);
    QStringEncoder utf16be(QStringEncoder::Utf16BE);
    QTest::newRow("UTF-8 without mark") << line.toUtf8() << line;
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF" + line.toUtf8()) << line;
    QTest::newRow("UTF-16LE with mark") << QByteArray("\xFF\xFE" + QByteArray(utf16le(line))) << line;
    QTest::newRow("UTF-16BE with mark") << QByteArray("\xFE\xFF" + QByteArray(utf16be(line))) << line;
    QTest::newRow("GBK") << gbkBytes(line) << line;
    QTest::newRow("GBK Chinese") << gbkBytes(u"双色球"_s) << u"双色球"_s;
}

void TestSite::decodeHistoryBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    QCOMPARE(ssq::site::decodeHistoryBytes(bytes), text);
}

void TestSite::readHistoryFile_skipsLinesThatAreNotDraws()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"ssq.dat"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gbkBytes(u"2003001:2003-02-23…10 11 12 13 26 28+11\r\n"
                        "\r\n"
                        "2003002:2003-02-27…04 09 19 20 21 26+12\n"
                        "garbage\r"
                        "2003003:2003-03-02…01 07 10 23 28 32+16"_s));
    file.close();

    const ssq::site::HistoryLoad load = ssq::site::readHistoryFile(path);
    QVERIFY2(load.error.isEmpty(), qPrintable(load.error));
    QCOMPARE(recordLines(load.draws),
        QStringList({ u"2003001:2003-02-23…10 11 12 13 26 28+11"_s,
            u"2003002:2003-02-27…04 09 19 20 21 26+12"_s, u"2003003:2003-03-02…01 07 10 23 28 32+16"_s }));
    QCOMPARE(load.skippedLines, QList<int>({ 4 }));
}

void TestSite::readHistoryFile_realHistory_keepsEveryLine()
{
    SSQ_REQUIRE_REAL_HISTORY();
    const QStringList lines = realHistoryLines();

    const ssq::site::HistoryLoad load = ssq::site::readHistoryFile(realHistoryPath());
    QVERIFY2(load.error.isEmpty(), qPrintable(load.error));
    QCOMPARE(load.skippedLines, QList<int>());
    QCOMPARE(recordLines(load.draws), lines);
}

void TestSite::readHistoryFile_missingFile_reportsError()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ssq::site::HistoryLoad load = ssq::site::readHistoryFile(dir.filePath(u"none.dat"_s));
    QVERIFY(!load.error.isEmpty());
    QVERIFY(load.draws.isEmpty());
}

void TestSite::demoHistory_isPlausible()
{
    const QList<Draw> draws = ssq::site::demoHistory();
    QVERIFY2(draws.size() >= 3400 && draws.size() <= 3600, qPrintable(QString::number(draws.size())));
    QCOMPARE(draws.constFirst().issue, u"2003001"_s);

    QDate previousDay;
    for (qsizetype i = 0; i < draws.size(); ++i) {
        const Draw &draw = draws.at(i);
        const QString where = ssq::site::recordLine(draw);
        QVERIFY2(ssq::site::parseRecordLine(where) == draw, qPrintable(where));

        const QDate day = QDate::fromString(draw.date, Qt::ISODate);
        QVERIFY2(day.isValid(), qPrintable(where));
        QVERIFY2(!previousDay.isValid() || previousDay < day, qPrintable(where));
        QVERIFY2(day.dayOfWeek() == Qt::Tuesday || day.dayOfWeek() == Qt::Thursday
                || day.dayOfWeek() == Qt::Sunday,
            qPrintable(where));
        QCOMPARE(draw.year(), day.year());

        const int number = draw.issue.right(3).toInt();
        if (i == 0 || draws.at(i - 1).year() != draw.year())
            QVERIFY2(number == 1, qPrintable(where));
        else
            QVERIFY2(number == draws.at(i - 1).issue.right(3).toInt() + 1, qPrintable(where));

        for (int r = 0; r < 6; ++r) {
            const int red = draw.reds.at(r).toInt();
            QVERIFY2(red >= 1 && red <= 33, qPrintable(where));
            if (r > 0)
                QVERIFY2(draw.reds.at(r - 1) < draw.reds.at(r), qPrintable(where));
        }
        const int blue = draw.blue.toInt();
        QVERIFY2(blue >= 1 && blue <= 16, qPrintable(where));
        previousDay = day;
    }
    QVERIFY(draws.constLast().year() >= 2024);
}

void TestSite::demoHistory_isAlwaysTheSame()
{
    const QList<Draw> first = ssq::site::demoHistory();
    const QList<Draw> second = ssq::site::demoHistory();
    QCOMPARE(recordLines(second), recordLines(first));

    // Not one draw repeated over and over: the numbers vary.
    QSet<QString> reds;
    QSet<QString> blues;
    for (const Draw &draw : first) {
        reds.insert(draw.reds.join(u' '));
        blues.insert(draw.blue);
    }
    QVERIFY(reds.size() > first.size() * 9 / 10);
    QCOMPARE(blues.size(), 16);
}

void TestSite::yearPages_giveBackEveryDrawInOrder_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("real history") << u"real"_s;
    QTest::newRow("demo history") << u"demo"_s;
}

void TestSite::yearPages_giveBackEveryDrawInOrder()
{
    QFETCH(QString, source);
    if (source == u"real")
        SSQ_REQUIRE_REAL_HISTORY();
    const QList<Draw> draws = drawsFor(source);
    QVERIFY(!draws.isEmpty());
    const Site site = startSite(draws);
    QVERIFY(site.port != 0);

    QStringList read;
    for (int year = draws.constFirst().year(); year <= draws.constLast().year(); ++year) {
        const Reply reply = get(site.port, u"/zs/gonggao.php?type=ssq&year=%1"_s.arg(year));
        QCOMPARE(reply.error, QNetworkReply::NoError);
        QCOMPARE(reply.status, 200);
        const QStringList records = readRecords(fromGbk(reply.body));
        for (const QString &record : records)
            QVERIFY2(record.startsWith(QString::number(year)), qPrintable(record));
        read += records;
    }
    QCOMPARE(read, recordLines(draws));
}

void TestSite::announcement_listsNewestDrawsFirst_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("real history") << u"real"_s;
    QTest::newRow("demo history") << u"demo"_s;
    QTest::newRow("three draws") << u"three"_s;
}

void TestSite::announcement_listsNewestDrawsFirst()
{
    QFETCH(QString, source);
    if (source == u"real")
        SSQ_REQUIRE_REAL_HISTORY();
    QList<Draw> draws;
    if (source == u"three") {
        for (const QString &line : { u"2024150:2024-12-29…01 02 03 04 05 06+07"_s,
                 u"2024151:2024-12-31…08 09 10 11 12 13+14"_s, u"2025001:2025-01-02…15 16 17 18 19 20+16"_s })
            draws.append(*ssq::site::parseRecordLine(line));
    } else {
        draws = drawsFor(source);
    }
    QVERIFY(!draws.isEmpty());
    const Site site = startSite(draws);
    QVERIFY(site.port != 0);

    const Reply reply = get(site.port, u"/zs/gonggao.php?type=ssq"_s);
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.status, 200);
    const QStringList records = readRecords(fromGbk(reply.body));
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.constFirst(), ssq::site::recordLine(draws.constLast()));

    QStringList newestFirst;
    for (qsizetype i = draws.size() - 1; i >= 0 && newestFirst.size() < ssq::site::announcementDrawCount; --i)
        newestFirst.append(ssq::site::recordLine(draws.at(i)));
    QCOMPARE(records, newestFirst);
}

void TestSite::drawPages_carryMarkersOnlyInDrawRows_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("rows");

    QTest::newRow("real announcement") << u"real"_s << u"/zs/gonggao.php?type=ssq"_s << 20;
    QTest::newRow("real 2003") << u"real"_s << u"/zs/gonggao.php?type=ssq&year=2003"_s << -1;
    QTest::newRow("demo announcement") << u"demo"_s << u"/zs/gonggao.php?type=ssq"_s << 20;
    QTest::newRow("demo 2010") << u"demo"_s << u"/zs/gonggao.php?type=ssq&year=2010"_s << -1;
    QTest::newRow("demo download") << u"demo"_s << u"/soft/?40239"_s << 0;
    QTest::newRow("demo not found") << u"demo"_s << u"/zs/other.php"_s << 0;
}

// Every marker text stands once per draw row and nowhere else, so no stray
// text (a class name, a colour, a style rule) can shift a field.
void TestSite::drawPages_carryMarkersOnlyInDrawRows()
{
    QFETCH(QString, source);
    if (source == u"real")
        SSQ_REQUIRE_REAL_HISTORY();
    QFETCH(QString, address);
    QFETCH(int, rows);
    const QList<Draw> draws = drawsFor(source);
    QVERIFY(!draws.isEmpty());
    if (rows < 0) {
        const int year = address.right(4).toInt();
        rows = int(std::count_if(
            draws.cbegin(), draws.cend(), [year](const Draw &draw) { return draw.year() == year; }));
        QVERIFY(rows > 0);
    }
    const Site site = startSite(draws);
    QVERIFY(site.port != 0);

    const QString page = fromGbk(get(site.port, address).body);
    QVERIFY(!page.isEmpty());
    for (const Marker &marker : { issueMarker, dateMarker, redMarker, blueMarker })
        QCOMPARE(page.count(marker.text), rows);
    QCOMPARE(page.count(u"<tr class="_s), rows);
}

void TestSite::yearWithoutDraws_givesPageWithoutMarkers_data()
{
    QTest::addColumn<int>("year");
    QTest::newRow("before the first draw") << 2002;
    QTest::newRow("far ahead") << 2099;
}

void TestSite::yearWithoutDraws_givesPageWithoutMarkers()
{
    QFETCH(int, year);
    const Site site = startSite(ssq::site::demoHistory());
    QVERIFY(site.port != 0);

    const Reply reply = get(site.port, u"/zs/gonggao.php?type=ssq&year=%1"_s.arg(year));
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.status, 200);
    const QString page = fromGbk(reply.body);
    QVERIFY(page.contains(QString::number(year)));
    for (const Marker &marker : { issueMarker, dateMarker, redMarker, blueMarker })
        QVERIFY2(!page.contains(marker.text), qPrintable(marker.text));
}

void TestSite::pages_areSentInGbkWithCharsetDeclared_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("chinese");

    QTest::newRow("announcement") << u"/zs/gonggao.php?type=ssq"_s << 200 << u"双色球开奖公告"_s;
    QTest::newRow("year") << u"/zs/gonggao.php?type=ssq&year=2015"_s << 200 << u"双色球 2015 年开奖结果"_s;
    QTest::newRow("download") << u"/soft/?40239"_s << 200 << u"安卓版本"_s;
    QTest::newRow("not found") << u"/nothing"_s << 404 << u"页面不存在"_s;
}

void TestSite::pages_areSentInGbkWithCharsetDeclared()
{
    QFETCH(QString, address);
    QFETCH(int, status);
    QFETCH(QString, chinese);
    const Site site = startSite(ssq::site::demoHistory());
    QVERIFY(site.port != 0);

    const Reply reply = get(site.port, address);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.contentType, "text/html; charset=gbk"_ba);
    QVERIFY(reply.body.contains(R"(<meta charset="gbk">)"));

    // Chinese text is there in its GBK bytes, and the body is not UTF-8.
    QVERIFY(reply.body.contains(gbkBytes(chinese)));
    QVERIFY(!reply.body.contains(chinese.toUtf8()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8(reply.body);
    Q_UNUSED(asUtf8);
    QVERIFY(utf8.hasError());

    QStringDecoder gbk("GBK");
    const QString text = gbk(reply.body);
    QVERIFY(!gbk.hasError());
    QVERIFY(text.contains(chinese));
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
}

void TestSite::unknownAddresses_answer404_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("root") << u"/"_s;
    QTest::newRow("other page") << u"/zs/kaijiang.php?type=ssq"_s;
    QTest::newRow("no type") << u"/zs/gonggao.php"_s;
    QTest::newRow("other game") << u"/zs/gonggao.php?type=dlt"_s;
    QTest::newRow("other game, year") << u"/zs/gonggao.php?type=dlt&year=2010"_s;
    QTest::newRow("year not a number") << u"/zs/gonggao.php?type=ssq&year=abc"_s;
    QTest::newRow("year with letters") << u"/zs/gonggao.php?type=ssq&year=20x5"_s;
    QTest::newRow("year empty") << u"/zs/gonggao.php?type=ssq&year="_s;
    QTest::newRow("year leading zero") << u"/zs/gonggao.php?type=ssq&year=02010"_s;
    QTest::newRow("year negative") << u"/zs/gonggao.php?type=ssq&year=-2010"_s;
    QTest::newRow("dot as any character") << u"/zs/gonggaoXphp?type=ssq"_s;
    QTest::newRow("path below page") << u"/zs/gonggao.php/x?type=ssq"_s;
    QTest::newRow("download, other query") << u"/soft/?40240"_s;
    QTest::newRow("download, no query") << u"/soft/"_s;
    QTest::newRow("download, no slash") << u"/soft?40239"_s;
    QTest::newRow("draw notice, no name")
        << u"/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?issueCount=1"_s;
    QTest::newRow("draw notice, other game")
        << u"/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=dlt&issueCount=1"_s;
    QTest::newRow("draw notice, path below")
        << u"/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice/x?name=ssq&issueCount=1"_s;
}

void TestSite::unknownAddresses_answer404()
{
    QFETCH(QString, address);
    const Site site = startSite(ssq::site::demoHistory());
    QVERIFY(site.port != 0);

    const Reply reply = get(site.port, address);
    QCOMPARE(reply.status, 404);
    QVERIFY(readRecords(fromGbk(reply.body)).isEmpty());
}

void TestSite::delayedSite_servesTheSamePages()
{
    const QList<Draw> draws = ssq::site::demoHistory();
    Site plain = startSite(draws);
    Site slow = startSite(draws, 50);
    QVERIFY(plain.port != 0 && slow.port != 0);
    for (const QString &address : { u"/zs/gonggao.php?type=ssq"_s, u"/zs/gonggao.php?type=ssq&year=2004"_s,
             u"/soft/?40239"_s, u"/nowhere"_s }) {
        const Reply expected = get(plain.port, address);
        const Reply delayed = get(slow.port, address);
        QCOMPARE(delayed.status, expected.status);
        QCOMPARE(delayed.contentType, expected.contentType);
        QCOMPARE(delayed.body, expected.body);
    }
}

namespace {

// Six draws across a year change, oldest first.
QList<Draw> yearChangeDraws()
{
    QList<Draw> draws;
    for (const QString &line :
        { u"2024149:2024-12-26…01 02 03 04 05 06+07"_s, u"2024150:2024-12-29…08 09 10 11 12 13+14"_s,
            u"2024151:2024-12-31…15 16 17 18 19 20+16"_s, u"2025001:2025-01-02…21 22 23 24 25 26+01"_s,
            u"2025002:2025-01-05…27 28 29 30 31 32+02"_s, u"2025003:2025-01-07…03 09 14 20 27 33+03"_s })
        draws.append(*ssq::site::parseRecordLine(line));
    return draws;
}

QString noticeAddress(const QString &query)
{
    return ssq::site::drawNoticePath.toString() + u"?name=ssq"_s
        + (query.isEmpty() ? QString() : u'&' + query);
}

ssq::DrawNotice readNotice(const Reply &reply)
{
    return ssq::readDrawNotice(reply.body, QString::fromLatin1(reply.contentType));
}

QStringList noticeRecords(const ssq::DrawNotice &notice)
{
    QStringList records;
    for (const ssq::NoticeDraw &draw : notice.draws)
        records.append(draw.record);
    return records;
}

} // namespace

void TestSite::drawNotice_answersTheQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("records");

    const QStringList all = recordLines(yearChangeDraws());
    // What the program asks when it holds everything up to 2024150.
    const QString after2024150 = ssq::drawNoticeUrlAfter(QUrl(u"http://x"_s), 2024150, 2025).query();
    const QString afterNewest = ssq::drawNoticeUrlAfter(QUrl(u"http://x"_s), 2025003, 2025).query();

    QTest::newRow("everything") << QString() << all;
    QTest::newRow("issueCount=2") << u"issueCount=2"_s << all.mid(4);
    QTest::newRow("issueCount past the first draw") << u"issueCount=99"_s << all;
    QTest::newRow("range across the year change")
        << u"issueStart=2024151&issueEnd=2025002"_s << all.mid(2, 3);
    QTest::newRow("the program's range after 2024150") << after2024150 << all.mid(2);
    QTest::newRow("the program's range after the newest") << afterNewest << QStringList();
    QTest::newRow("start only") << u"issueStart=2025001"_s << all.mid(3);
    QTest::newRow("end only") << u"issueEnd=2024150"_s << all.mid(0, 2);
    QTest::newRow("page 2 of 2") << u"pageNo=2&pageSize=2"_s << all.mid(2, 2);
    QTest::newRow("last page, short") << u"pageNo=2&pageSize=4"_s << all.mid(0, 2);
    QTest::newRow("past the last page") << u"pageNo=4&pageSize=2"_s << QStringList();
    QTest::newRow("range, then a page")
        << u"issueStart=2024150&issueEnd=2025003&pageNo=1&pageSize=3"_s << all.mid(3);
}

void TestSite::drawNotice_answersTheQuery()
{
    QFETCH(QString, query);
    QFETCH(QStringList, records);
    const Site site = startSite(yearChangeDraws());
    QVERIFY(site.port != 0);

    const Reply reply = get(site.port, noticeAddress(query));
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, "application/json;charset=UTF-8"_ba);
    const ssq::DrawNotice notice = readNotice(reply);
    QCOMPARE(notice.reason, QString());
    QCOMPARE(noticeRecords(notice), records);
}

void TestSite::drawNotice_pagesThroughTheWholeHistory()
{
    const QList<Draw> draws = ssq::site::demoHistory();
    const Site site = startSite(draws);
    QVERIFY(site.port != 0);
    const QUrl address(u"http://127.0.0.1:%1"_s.arg(site.port));

    // Pages come newest first; a short page is the last.
    QStringList read;
    int pages = 0;
    for (int pageNo = 1; pageNo <= 100; ++pageNo) {
        const QUrl url = ssq::drawNoticePageUrl(address, pageNo);
        const Reply reply = get(site.port, url.path() + u'?' + url.query());
        QCOMPARE(reply.status, 200);
        const ssq::DrawNotice notice = readNotice(reply);
        QCOMPARE(notice.reason, QString());
        read = noticeRecords(notice) + read;
        ++pages;
        if (notice.draws.size() < ssq::kDrawNoticePageSize)
            break;
    }
    QCOMPARE(read, recordLines(draws));
    QCOMPARE(pages, int(draws.size() / ssq::kDrawNoticePageSize) + 1);
}

void TestSite::drawNotice_faultModes_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");

    const QString refused = u"官方开奖公告拒绝了本程序的请求（返回的是网页而不是数据）"_s;
    const QString range = ssq::drawNoticeUrlAfter(QUrl(u"http://x"_s), 2024150, 2025).query();
    QTest::newRow("html page") << u"html"_s << range << 200 << refused;
    QTest::newRow("403") << u"forbidden"_s << range << 403 << refused;
    QTest::newRow("state not 0") << u"state"_s << range << 200
                                 << u"官方开奖公告没有给出开奖数据（state 1）：系统繁忙，请稍后再试"_s;
    QTest::newRow("cut-off json") << u"cut-off"_s << range << 200
                                  << u"官方开奖公告的答复不完整，或不是有效的数据"_s;
    QTest::newRow("impossible red") << u"bad-number"_s << range << 200
                                    << u"官方开奖公告第 2025003 期的数据不对：红球 34 不在 01–33 之间"_s;
    QTest::newRow("impossible red, one page")
        << u"bad-number"_s << u"pageNo=2&pageSize=2"_s << 200
        << u"官方开奖公告第 2025001 期的数据不对：红球 34 不在 01–33 之间"_s;
    QTest::newRow("key not a number")
        << u"none"_s << u"issueCount=all"_s << 200 << u"官方开奖公告没有给出开奖数据（state 1）：参数错误"_s;
    QTest::newRow("page 0") << u"none"_s << u"pageNo=0&pageSize=30"_s << 200
                            << u"官方开奖公告没有给出开奖数据（state 1）：参数错误"_s;
}

void TestSite::drawNotice_faultModes()
{
    QFETCH(QString, fault);
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QString, reason);
    const std::optional<ssq::site::NoticeFault> mode = ssq::site::noticeFaultFromName(fault);
    QVERIFY(mode);
    const Site site = startSite(yearChangeDraws(), 0, *mode);
    QVERIFY(site.port != 0);

    const Reply reply = get(site.port, noticeAddress(query));
    QCOMPARE(reply.status, status);
    const ssq::DrawNotice notice = readNotice(reply);
    QCOMPARE(notice.reason, reason);
    QCOMPARE(notice.draws.size(), 0);

    // The same site serves its other pages as ever.
    const Reply page = get(site.port, u"/zs/gonggao.php?type=ssq"_s);
    QCOMPARE(page.status, 200);
    QCOMPARE(readRecords(fromGbk(page.body)).size(), yearChangeDraws().size());
}

// Tiers 3–6 pay their fixed amounts, tier 7 does not apply, tiers 1 and 2
// vary from draw to draw, and every figure is the same on every run.
void TestSite::drawNotice_madeUpPrizesArePlausibleAndFixed()
{
    const QList<Draw> draws = ssq::site::demoHistory().mid(0, 300);
    const Site first = startSite(draws);
    const Site second = startSite(draws);
    QVERIFY(first.port != 0 && second.port != 0);

    const Reply reply = get(first.port, noticeAddress(QString()));
    QCOMPARE(get(second.port, noticeAddress(QString())).body, reply.body);
    const ssq::DrawNotice notice = readNotice(reply);
    QCOMPARE(notice.reason, QString());
    QCOMPARE(notice.draws.size(), draws.size());

    QSet<qint64> firstAmounts;
    for (const ssq::NoticeDraw &draw : notice.draws) {
        const ssq::DrawPrizes &prizes = draw.prizes;
        const QString where = draw.record;
        QVERIFY2(prizes.sales && *prizes.sales >= 100'000'000, qPrintable(where));
        QVERIFY2(prizes.pool && *prizes.pool > 0, qPrintable(where));
        const std::array<qint64, 4> fixed = { 3000, 200, 10, 5 };
        for (int t = 2; t < 6; ++t) {
            QCOMPARE(prizes.tiers[t].amount, std::optional<qint64>(fixed[t - 2]));
            QVERIFY2(prizes.tiers[t].winners && *prizes.tiers[t].winners > *prizes.tiers[t - 1].winners,
                qPrintable(where));
        }
        QVERIFY2(prizes.tiers[0].amount && *prizes.tiers[0].amount >= 5'000'000
                && *prizes.tiers[0].amount <= 10'000'000,
            qPrintable(where));
        QVERIFY2(prizes.tiers[1].amount
                && *prizes.tiers[1].amount<*prizes.tiers[0].amount && * prizes.tiers[1].amount> 3000,
            qPrintable(where));
        QCOMPARE(prizes.tiers[6], ssq::DrawPrizeTier());
        firstAmounts.insert(*prizes.tiers[0].amount);
    }
    QVERIFY(firstAmounts.size() > draws.size() * 9 / 10);
}

void TestSite::listenOnLoopback_bindsLoopbackOnly()
{
    const Site site = startSite(ssq::site::demoHistory());
    QVERIFY(site.port != 0);
    const QList<QTcpServer *> servers = site.server->servers();
    QCOMPARE(servers.size(), 1);
    QCOMPARE(servers.constFirst()->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(servers.constFirst()->serverPort(), site.port);
}

void TestSite::listenOnLoopback_refusesOtherAddresses()
{
    QList<QHostAddress> others;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && !address.isLinkLocal())
            others.append(address);
    }
    if (others.isEmpty())
        QSKIP("This machine has no address besides loopback");

    const Site site = startSite(ssq::site::demoHistory());
    QVERIFY(site.port != 0);
    for (const QHostAddress &address : others) {
        QTcpSocket socket;
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(address, site.port);
        QVERIFY2(!socket.waitForConnected(5000), qPrintable(address.toString()));
    }

    // The same kind of connection reaches the loopback address.
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), site.port);
    QVERIFY(socket.waitForConnected(5000));
}

void TestSite::listenOnLoopback_portTaken_returnsZero()
{
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress(QHostAddress::LocalHost), 0));
    QHttpServer server;
    QCOMPARE(ssq::site::listenOnLoopback(server, holder.serverPort()), quint16(0));
}

void TestSite::delayedAnswer_toAClientThatHungUp_isDropped()
{
    const Site site = startSite(ssq::site::demoHistory(), 200);
    QVERIFY(site.port);
    {
        std::unique_ptr<QNetworkReply> early(m_network.get(
            QNetworkRequest(QUrl(u"http://127.0.0.1:%1/zs/gonggao.php?type=ssq"_s.arg(site.port)))));
        QTest::qWait(50); // the request is in, its answer held back
        early->abort();
    }
    QTest::qWait(300); // the held answer falls due with its client gone
    const Reply later = get(site.port, u"/zs/gonggao.php?type=ssq"_s);
    QCOMPARE(later.error, QNetworkReply::NoError);
    QCOMPARE(later.status, 200);
}

void TestSite::executable_servesHistoryOnGivenPort_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("history file") << u"real"_s;
    QTest::newRow("no file") << u"demo"_s;
}

void TestSite::executable_servesHistoryOnGivenPort()
{
    QFETCH(QString, source);
    if (source == u"real")
        SSQ_REQUIRE_REAL_HISTORY();
    const QList<Draw> draws = drawsFor(source);
    QVERIFY(!draws.isEmpty());
    QVERIFY2(QFile::exists(siteBinary()), qPrintable(siteBinary()));

    // A free port, released just before the site takes it.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress(QHostAddress::LocalHost), 0));
        port = probe.serverPort();
    }
    QStringList arguments { u"--port"_s, QString::number(port) };
    if (source == u"real")
        arguments.append(realHistoryPath());

    QProcess process;
    process.start(siteBinary(), arguments);
    QVERIFY(process.waitForStarted());
    const QString listening = u"Listening on http://127.0.0.1:%1/"_s.arg(port);
    QString output;
    const auto announced = [&] {
        output += QString::fromUtf8(process.readAllStandardOutput());
        return output.contains(listening);
    };
    QTRY_VERIFY_WITH_TIMEOUT(announced(), 10000);
    QVERIFY(output.contains(u" %1 draws"_s.arg(draws.size())));

    const Reply reply = get(port, u"/zs/gonggao.php?type=ssq"_s);
    const QStringList records = readRecords(fromGbk(reply.body));
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.constFirst(), ssq::site::recordLine(draws.constLast()));

    process.kill();
    QVERIFY(process.waitForFinished());
}

void TestSite::executable_badCommandLine_fails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("port not a number") << QStringList { u"--port"_s, u"web"_s } << 2;
    QTest::newRow("port too big") << QStringList { u"--port"_s, u"70000"_s } << 2;
    QTest::newRow("two files") << QStringList { u"a.dat"_s, u"b.dat"_s } << 2;
    QTest::newRow("delay not a number") << QStringList { u"--delay"_s, u"soon"_s } << 2;
    QTest::newRow("negative delay") << QStringList { u"--delay"_s, u"-5"_s } << 2;
    QTest::newRow("unknown draw-notice fault") << QStringList { u"--notice-fault"_s, u"sluggish"_s } << 2;
    QTest::newRow("missing file") << QStringList { u"/nonexistent/ssq.dat"_s } << 1;
    QTest::newRow("port taken") << QStringList { u"--port"_s, u"taken"_s } << 1;
}

void TestSite::executable_badCommandLine_fails()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QVERIFY2(QFile::exists(siteBinary()), qPrintable(siteBinary()));

    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress(QHostAddress::LocalHost), 0));
    arguments.replaceInStrings(u"taken"_s, QString::number(holder.serverPort()));

    QProcess process;
    process.start(siteBinary(), arguments);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY(!process.readAllStandardError().isEmpty());
}

void TestSite::executable_noticeFault_isServed()
{
    QVERIFY2(QFile::exists(siteBinary()), qPrintable(siteBinary()));
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress(QHostAddress::LocalHost), 0));
        port = probe.serverPort();
    }
    QProcess process;
    process.start(siteBinary(), { u"--port"_s, QString::number(port), u"--notice-fault"_s, u"forbidden"_s });
    QVERIFY(process.waitForStarted());
    QString output;
    const auto announced = [&] {
        output += QString::fromUtf8(process.readAllStandardOutput());
        return output.contains(u"Listening on"_s);
    };
    QTRY_VERIFY_WITH_TIMEOUT(announced(), 10000);

    const Reply reply = get(port, noticeAddress(u"issueCount=1"_s));
    QCOMPARE(reply.status, 403);
    QCOMPARE(readNotice(reply).reason, u"官方开奖公告拒绝了本程序的请求（返回的是网页而不是数据）"_s);
    // Only the draw-notice service misbehaves.
    QCOMPARE(get(port, u"/zs/gonggao.php?type=ssq"_s).status, 200);

    process.kill();
    QVERIFY(process.waitForFinished());
}

QTEST_GUILESS_MAIN(TestSite)
#include "tst_site.moc"

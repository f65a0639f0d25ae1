#include "history/resultspage.h"

#include <QStringEncoder>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

using OptionalRecords = std::optional<QStringList>;
using OptionalYear = std::optional<int>;
Q_DECLARE_METATYPE(OptionalRecords)
Q_DECLARE_METATYPE(OptionalYear)

namespace {

// One table row as the site writes it; the reds are given with spaces.
QString row(const QString &issue, const QString &date, QString reds, const QString &blue)
{
    reds.replace(u' ', QStringLiteral("&nbsp;"));
    return QStringLiteral("<tr><td class=\"td_end\"> %1</td><td bgcolor=\"#BDE9FD\">%2</td>"
                          "<td class=\"STYLE13\">%3</td><td class=\"STYLE12\">%4</td></tr>\n")
        .arg(issue, date, reds, blue);
}

QString page(const QString &rows)
{
    return QStringLiteral("<html><body><table>\n%1</table></body></html>").arg(rows);
}

const QString kRowA = row(QStringLiteral("2003001"), QStringLiteral("2003-02-23"),
    QStringLiteral("10 11 12 13 26 28"), QStringLiteral("11"));
const QString kRowB = row(QStringLiteral("2003002"), QStringLiteral("2003-02-27"),
    QStringLiteral("04 09 19 20 21 26"), QStringLiteral("12"));
const QString kRecordA = QStringLiteral("2003001:2003-02-23…10 11 12 13 26 28+11");
const QString kRecordB = QStringLiteral("2003002:2003-02-27…04 09 19 20 21 26+12");

} // namespace

class TestResultsPage : public QObject {
    Q_OBJECT

private slots:
    void decodePage_data();
    void decodePage();
    void readPageRecords_data();
    void readPageRecords();
    void readNewestYear_data();
    void readNewestYear();
    void isPlayableDraw_data();
    void isPlayableDraw();
};

void TestResultsPage::decodePage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("text");

    // 俢 is in GBK but not in GB2312.
    const QString chinese = QStringLiteral("<p>2004年1月1日 俢</p>");
    const auto encoded = [](const char *codec, const QString &text) {
        QStringEncoder encoder(codec);
        return QByteArray(encoder.encode(text));
    };
    const auto meta = [](const char *label) {
        return QStringLiteral(
            "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\"></head>")
            .arg(QLatin1String(label));
    };
    const QString gbkMeta = meta("gbk") + chinese;
    const QString utf8Meta = meta("utf-8") + chinese;

    QTest::newRow("charset in the header")
        << encoded("GBK", chinese) << u"text/html; charset=GBK"_s << chinese;
    QTest::newRow("gb2312 label holds GBK characters")
        << encoded("GBK", chinese) << u"text/html;charset=gb2312"_s << chinese;
    QTest::newRow("utf-8 in the header")
        << encoded("UTF-8", chinese) << u"text/html; charset=\"utf-8\""_s << chinese;
    QTest::newRow("header before meta")
        << encoded("GBK", utf8Meta) << u"text/html; charset=gbk"_s << utf8Meta;
    QTest::newRow("meta when the header names none") << encoded("GBK", gbkMeta) << u"text/html"_s << gbkMeta;
    QTest::newRow("meta when the header names an unknown charset")
        << encoded("GBK", gbkMeta) << u"text/html; charset=x-no-such-set"_s << gbkMeta;
    QTest::newRow("meta with spaces around the equals sign")
        << encoded("UTF-8", u"<meta charset = \"utf-8\">"_s + chinese) << u"text/html"_s
        << u"<meta charset = \"utf-8\">"_s + chinese;
    const QByteArray unknownMeta = "<meta charset=\"x-no-such-set\">\xC4\xEA";
    QTest::newRow("nothing known: one character per byte")
        << unknownMeta << u"text/html; charset=x-other"_s << QString::fromLatin1(unknownMeta);
    QTest::newRow("no charset at all: one character per byte")
        << QByteArray("a\xC4\xEA") << QString() << u"a\u00C4\u00EA"_s;
}
void TestResultsPage::decodePage()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, contentType);
    QTEST(ssq::decodePage(body, contentType), "text");
}

void TestResultsPage::readPageRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalRecords>("records");

    QTest::newRow("no issue marker") << page(QStringLiteral("<p>暂无数据</p>"))
                                     << OptionalRecords(QStringList());
    QTest::newRow("empty text") << QString() << OptionalRecords(QStringList());
    QTest::newRow("records in page order")
        << page(kRowB + kRowA) << OptionalRecords(QStringList { kRecordB, kRecordA });
    QTest::newRow("same draw twice is read twice")
        << page(kRowA + kRowA) << OptionalRecords(QStringList { kRecordA, kRecordA });
    QTest::newRow("date as the site writes it")
        << page(row(QStringLiteral("2004001"), QStringLiteral("2004年1月1日期"),
               QStringLiteral("04 05 12 20 26 32"), QStringLiteral("13")))
        << OptionalRecords(QStringList { QStringLiteral("2004001:2004年1月1日期…04 05 12 20 26 32+13") });
    QTest::newRow("markers are case-sensitive")
        << page(QString(kRowA).replace(QStringLiteral("end\"> "), QStringLiteral("END\"> ")))
        << OptionalRecords(QStringList());
    QTest::newRow("each field only after the previous one")
        << QStringLiteral("STYLE12\">99 BDE9FD\">xx ") + kRowA << OptionalRecords(QStringList { kRecordA });

    QTest::newRow("blue marker missing")
        << page(kRowA + QString(kRowB).replace(QStringLiteral("STYLE12"), QStringLiteral("STYLE99")))
        << OptionalRecords();
    QTest::newRow("date marker missing")
        << page(QString(kRowA).replace(QStringLiteral("BDE9FD"), QStringLiteral("BDE9FE")))
        << OptionalRecords();
    QTest::newRow("page ends inside the blue field") << kRowA
            + QStringLiteral("<td class=\"td_end\"> 2003002</td><td bgcolor=\"#BDE9FD\">2003-02-27</td>"
                             "<td class=\"STYLE13\">04&nbsp;09&nbsp;19&nbsp;20&nbsp;21&nbsp;26</td>"
                             "<td class=\"STYLE12\">1")
                                                     << OptionalRecords();
    QTest::newRow("short red field") << page(QString(kRowA).replace(QStringLiteral("&nbsp;28"),
        QStringLiteral("&nbsp;2 "))) << OptionalRecords();
    QTest::newRow("blue not two digits") << page(row(QStringLiteral("2003001"), QStringLiteral("2003-02-23"),
        QStringLiteral("10 11 12 13 26 28"), QStringLiteral("1<")))
                                         << OptionalRecords();
    QTest::newRow("issue not seven digits") << page(row(QStringLiteral("2003-01"),
        QStringLiteral("2003-02-23"), QStringLiteral("10 11 12 13 26 28"), QStringLiteral("11")))
                                            << OptionalRecords();
    QTest::newRow("separator inside the date") << page(row(QStringLiteral("2003001"),
        QStringLiteral("2003+02-23"), QStringLiteral("10 11 12 13 26 28"), QStringLiteral("11")))
                                               << OptionalRecords();
}
void TestResultsPage::readPageRecords()
{
    QFETCH(QString, text);
    QFETCH(OptionalRecords, records);
    QCOMPARE(ssq::readPageRecords(text), records);
}

void TestResultsPage::readNewestYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalYear>("year");
    QTest::newRow("year of the first issue") << page(kRowB
        + row(QStringLiteral("2002154"), QStringLiteral("2002-12-30"), QStringLiteral("01 02 03 04 05 06"),
            QStringLiteral("07"))) << OptionalYear(2003);
    QTest::newRow("draws themselves not checked")
        << QStringLiteral("<td class=\"x_end\"> 2026xyz") << OptionalYear(2026);
    // The integer value of the four characters, whatever it is: the caller
    // judges the range.
    QTest::newRow("leading zeros") << QStringLiteral("<td class=\"x_end\"> 0205001") << OptionalYear(205);
    QTest::newRow("sign") << QStringLiteral("<td class=\"x_end\"> +205001") << OptionalYear(205);
    QTest::newRow("negative") << QStringLiteral("<td class=\"x_end\"> -001") << OptionalYear(-1);
    QTest::newRow("far future") << QStringLiteral("<td class=\"x_end\"> 9999001") << OptionalYear(9999);
    QTest::newRow("no issue marker") << page(QStringLiteral("维护中")) << OptionalYear();
    QTest::newRow("letter in the year") << QStringLiteral("<td class=\"x_end\"> 20O5002") << OptionalYear();
    QTest::newRow("page ends after two digits: those two")
        << QStringLiteral("<td class=\"x_end\"> 20") << OptionalYear(20);
    QTest::newRow("page ends at the marker") << QStringLiteral("<td class=\"x_end\"> ") << OptionalYear();
}
void TestResultsPage::readNewestYear()
{
    QFETCH(QString, text);
    QFETCH(OptionalYear, year);
    QCOMPARE(ssq::readNewestYear(text), year);
}

void TestResultsPage::isPlayableDraw_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("playable");
    const auto rec = [](const char *issue, const char *reds, const char *blue) {
        return QStringLiteral("%1:2000-01-01…%2+%3")
            .arg(QLatin1String(issue), QLatin1String(reds), QLatin1String(blue));
    };
    QTest::newRow("ordinary draw") << rec("2026096", "01 04 16 22 26 31", "04") << true;
    QTest::newRow("lowest numbers, first year") << rec("2003001", "01 01 01 01 01 01", "01") << true;
    QTest::newRow("highest numbers, last year") << rec("2027154", "33 33 33 33 33 33", "16") << true;
    QTest::newRow("year before the first") << rec("2002154", "01 02 03 04 05 06", "07") << false;
    QTest::newRow("year after the last") << rec("2028001", "01 02 03 04 05 06", "07") << false;
    QTest::newRow("year 9999") << rec("9999001", "01 02 03 04 05 06", "07") << false;
    QTest::newRow("year 0000") << rec("0000001", "01 02 03 04 05 06", "07") << false;
    QTest::newRow("red 00") << rec("2026096", "00 04 16 22 26 31", "04") << false;
    QTest::newRow("red 34, last place") << rec("2026096", "01 04 16 22 26 34", "04") << false;
    QTest::newRow("reds out of range") << rec("2026096", "00 34 35 36 37 99", "17") << false;
    QTest::newRow("blue 00") << rec("2026096", "01 04 16 22 26 31", "00") << false;
    QTest::newRow("blue 17") << rec("2026096", "01 04 16 22 26 31", "17") << false;
    QTest::newRow("not a draw record") << QStringLiteral("2026096:2026-08-20…01 04 16 22 26 31+4") << false;
}
void TestResultsPage::isPlayableDraw()
{
    QFETCH(QString, record);
    QFETCH(bool, playable);
    QCOMPARE(ssq::isPlayableDraw(record, 2027), playable);
}

QTEST_GUILESS_MAIN(TestResultsPage)
#include "tst_resultspage.moc"

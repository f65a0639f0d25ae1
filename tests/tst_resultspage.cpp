#include "history/resultspage.h"

#include <QTest>

#include <optional>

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
    void readPageRecords_data();
    void readPageRecords();
    void readNewestYear_data();
    void readNewestYear();
};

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
    QTest::newRow("no issue marker") << page(QStringLiteral("维护中")) << OptionalYear();
    QTest::newRow("letter in the year") << QStringLiteral("<td class=\"x_end\"> 20O5002") << OptionalYear();
    QTest::newRow("page ends after two digits")
        << QStringLiteral("<td class=\"x_end\"> 20") << OptionalYear();
}
void TestResultsPage::readNewestYear()
{
    QFETCH(QString, text);
    QFETCH(OptionalYear, year);
    QCOMPARE(ssq::readNewestYear(text), year);
}

QTEST_GUILESS_MAIN(TestResultsPage)
#include "tst_resultspage.moc"

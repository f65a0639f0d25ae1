#include "draws/drawcalendar.h"
#include "history/historyfile.h"
#include "history/up_ssq.h"
#include "testsite.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using ssq::get_ssq;

namespace {

QString rec(const char *issue, const char *reds, const char *blue, const char *date = "2000-01-01")
{
    return QStringLiteral("%1:%2…%3+%4")
        .arg(QLatin1String(issue), QString::fromUtf8(date), QLatin1String(reds), QLatin1String(blue));
}

const QStringList kDraws {
    rec("2003001", "10 11 12 13 26 28", "11", "2003-02-23"),
    rec("2003002", "04 09 19 20 21 26", "12", "2003-02-27"),
    rec("2003003", "01 07 10 23 28 32", "16", "2003-03-02"),
    rec("2004001", "04 05 12 20 26 32", "13", "2004-01-01"),
    rec("2004002", "03 07 12 23 28 31", "04", "2004-01-04"),
    rec("2005001", "02 08 20 22 29 33", "09", "2005-01-02"),
    rec("2005002", "05 13 17 22 30 32", "06", "2005-01-04"),
};

QByteArray gbkFile(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return QStringEncoder("GBK").encode(text);
}

// The lines as a file with a byte-order mark: each line ended by CR LF.
QByteArray markedFile(const QStringList &lines, const QByteArray &mark, QStringConverter::Encoding encoding)
{
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return mark + QStringEncoder(encoding).encode(text);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestUpSsq : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRun_downloadsEveryYear_data();
    void firstRun_downloadsEveryYear();
    void laterRun_resumesFromLastYear();
    void markedFile_keepsItsEncoding_data();
    void markedFile_keepsItsEncoding();
    void sameDraw_isAddedOnce();
    void heldIssueWithOtherNumbers_isAConflictNotASecondLine_data();
    void heldIssueWithOtherNumbers_isAConflictNotASecondLine();
    void progress_countsPagesAndAddedDraws_data();
    void progress_countsPagesAndAddedDraws();
    void newestYearBeforeStartYear_fetchesNoYearPage();
    void boundaryDraws_areStored();
    void heldLinesOutOfRange_stayAsTheyAre();
    void pageWithoutMarkers_addsNothing();
    void downloadFailure_showsMessageAndWritesNothing_data();
    void downloadFailure_showsMessageAndWritesNothing();
    void counter_risesOnlyAfterMessageIsDismissed();
    void pageCharset_fromHeaderOrMeta_data();
    void pageCharset_fromHeaderOrMeta();
    void requests_carryCookiesAndReuseConnection();
    void brokenFile_isNotRewritten_data();
    void brokenFile_isNotRewritten();
    void missingDataFolder_saveFailsAndIsReported();
    void overlappingRequests_onlyOneRuns();
    void shutdown_abortsStalledTransferPromptly();
    void shutdown_waitsUntilTheThreadHasEnded();
    void runEnd_counterRisesBeforeRunStopsCounting();

private:
    ssq::DownloadSettings settings();
    void runToEnd(int timeoutMs = 15000);
    QStringList messages();

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<TestSite> m_site;
    QAtomicInt m_counter;
    QMutex m_lock;
    QStringList m_messages;
    QSemaphore *m_dismiss = nullptr; // when set, a message waits for the test to dismiss it
};

void TestUpSsq::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("ssq.dat"));
    QFile::remove(m_path);
    m_site = std::make_unique<TestSite>();
    m_counter.storeRelaxed(-7);
    m_messages.clear();
    m_dismiss = nullptr;
}

void TestUpSsq::cleanup()
{
    QVERIFY(get_ssq::shutdown(10000));
    QTRY_VERIFY(!get_ssq::isRunning());
}

ssq::DownloadSettings TestUpSsq::settings()
{
    ssq::DownloadSettings s;
    s.finished = &m_counter;
    s.site = m_site->address();
    s.historyPath = [path = m_path] { return path; };
    s.stallTimeoutMs = 700;
    s.maxBodyBytes = 1024 * 1024;
    s.tellUser = [this](const QString &text) {
        {
            QMutexLocker locker(&m_lock);
            m_messages.append(text);
        }
        if (m_dismiss)
            m_dismiss->acquire();
    };
    return s;
}

void TestUpSsq::runToEnd(int timeoutMs)
{
    QVERIFY(get_ssq::start(settings()));
    // start() resets it from init()'s -7. A run that ends at once (a broken
    // file) may already have raised it to 1 by the time this reads it, so
    // either is right here; what is never right is a value left from before.
    const int afterStart = m_counter.loadAcquire();
    QVERIFY2(afterStart == 0 || afterStart == 1, qPrintable(QString::number(afterStart)));
    QTRY_COMPARE_WITH_TIMEOUT(m_counter.loadAcquire(), 1, timeoutMs);
    QTRY_VERIFY(!get_ssq::isRunning());
}

QStringList TestUpSsq::messages()
{
    QMutexLocker locker(&m_lock);
    return m_messages;
}

void TestUpSsq::firstRun_downloadsEveryYear_data()
{
    QTest::addColumn<bool>("emptyFile");
    QTest::newRow("no file") << false;
    QTest::newRow("empty file") << true;
}
void TestUpSsq::firstRun_downloadsEveryYear()
{
    QFETCH(bool, emptyFile);
    if (emptyFile)
        writeAll(m_path, {});
    m_site->setYears(kDraws);
    runToEnd();
    QCOMPARE(m_site->requests(),
        (QStringList { QString(), QStringLiteral("2003"), QStringLiteral("2004"), QStringLiteral("2005") }));
    QCOMPARE(readAll(m_path), gbkFile(kDraws));
    QCOMPARE(messages(), QStringList());
}

void TestUpSsq::laterRun_resumesFromLastYear()
{
    // Lines already in the file stay as they are, odd ones included.
    const QStringList old { kDraws[0], QStringLiteral("note: kept"), kDraws[3] };
    writeAll(m_path, gbkFile(old));
    m_site->setYears(kDraws);
    runToEnd();
    QCOMPARE(m_site->requests(), (QStringList { QString(), QStringLiteral("2004"), QStringLiteral("2005") }));
    QCOMPARE(readAll(m_path), gbkFile(old + kDraws.mid(4)));

    // A second run right away adds nothing and writes the same bytes.
    runToEnd();
    QCOMPARE(readAll(m_path), gbkFile(old + kDraws.mid(4)));
}

void TestUpSsq::markedFile_keepsItsEncoding_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<int>("encoding");
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") << int(QStringConverter::Utf8);
    QTest::newRow("utf-16 le with mark") << QByteArray("\xFF\xFE") << int(QStringConverter::Utf16LE);
}
void TestUpSsq::markedFile_keepsItsEncoding()
{
    QFETCH(QByteArray, mark);
    QFETCH(int, encoding);
    const auto codec = QStringConverter::Encoding(encoding);
    writeAll(m_path, markedFile(kDraws.mid(0, 4), mark, codec));
    m_site->setYears(kDraws);
    runToEnd();
    QCOMPARE(m_site->requests(), (QStringList { QString(), QStringLiteral("2004"), QStringLiteral("2005") }));
    QCOMPARE(readAll(m_path), markedFile(kDraws, mark, codec));
    QCOMPARE(messages(), QStringList());
}

void TestUpSsq::sameDraw_isAddedOnce()
{
    const QStringList y2003 { kDraws[0], kDraws[1], kDraws[0], kDraws[2] };
    const QStringList y2004 { kDraws[2], kDraws[3] }; // 2003003 again on the next year's page
    m_site->setPage(QStringLiteral("2003"), { 200, TestSite::html(y2003) });
    m_site->setPage(QStringLiteral("2004"), { 200, TestSite::html(y2004) });
    m_site->setPage(QString(), { 200, TestSite::html({ kDraws[3] }) });
    runToEnd();
    QCOMPARE(readAll(m_path), gbkFile(kDraws.mid(0, 4)));
}

// The site gives 2004001 with other numbers than the file holds (whichever
// number differs): the file keeps its line, gains no second one for the
// issue, and the run hands both versions on.
void TestUpSsq::heldIssueWithOtherNumbers_isAConflictNotASecondLine_data()
{
    QTest::addColumn<QString>("held");
    QTest::newRow("one red differs") << rec("2004001", "04 05 12 20 26 33", "13", "2004-01-01");
    QTest::newRow("the blue alone differs") << rec("2004001", "04 05 12 20 26 32", "14", "2004-01-01");
}

void TestUpSsq::heldIssueWithOtherNumbers_isAConflictNotASecondLine()
{
    QFETCH(QString, held);
    const QStringList old { kDraws[0], kDraws[1], kDraws[2], held };
    writeAll(m_path, gbkFile(old));
    m_site->setYears(kDraws);
    ssq::DownloadProgress progress;
    ssq::DownloadSettings s = settings();
    s.progress = &progress;
    QVERIFY(get_ssq::start(s));
    QTRY_COMPARE(m_counter.loadAcquire(), 1);
    QTRY_VERIFY(!get_ssq::isRunning());
    QCOMPARE(messages(), QStringList());
    QCOMPARE(readAll(m_path), gbkFile(old + kDraws.mid(4)));
    QCOMPARE(progress.succeeded.loadAcquire(), 1);
    QCOMPARE(progress.conflicts(), (QList<ssq::DrawConflict> { { held, kDraws[3] } }));
}

void TestUpSsq::progress_countsPagesAndAddedDraws_data()
{
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<int>("failAtYear"); // 0: no failure
    QTest::addColumn<int>("pagesDone");
    QTest::addColumn<int>("pagesTotal");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("succeeded");
    QTest::newRow("first run") << QStringList() << 0 << 4 << 4 << 7 << 1;
    QTest::newRow("resumed") << kDraws.mid(0, 4) << 0 << 3 << 3 << 3 << 1;
    QTest::newRow("up to date") << kDraws << 0 << 2 << 2 << 0 << 1;
    QTest::newRow("failed year page") << QStringList() << 2004 << 2 << 4 << 0 << 0;
}
void TestUpSsq::progress_countsPagesAndAddedDraws()
{
    QFETCH(QStringList, held);
    QFETCH(int, failAtYear);
    if (!held.isEmpty())
        writeAll(m_path, gbkFile(held));
    m_site->setYears(kDraws);
    if (failAtYear)
        m_site->setPage(QString::number(failAtYear), { 500, QByteArray("down") });
    ssq::DownloadProgress progress;
    progress.pagesDone.storeRelaxed(-1); // start() resets every field
    progress.added.storeRelaxed(-1);
    progress.succeeded.storeRelaxed(-1);
    ssq::DownloadSettings s = settings();
    s.progress = &progress;
    QVERIFY(get_ssq::start(s));
    QTRY_COMPARE(m_counter.loadAcquire(), 1);
    QTRY_VERIFY(!get_ssq::isRunning());
    QTEST(progress.pagesDone.loadAcquire(), "pagesDone");
    QTEST(progress.pagesTotal.loadAcquire(), "pagesTotal");
    QTEST(progress.added.loadAcquire(), "added");
    QTEST(progress.succeeded.loadAcquire(), "succeeded");
}

void TestUpSsq::newestYearBeforeStartYear_fetchesNoYearPage()
{
    const QStringList old { kDraws[5], rec("2006001", "01 02 03 04 05 06", "07") };
    writeAll(m_path, gbkFile(old));
    m_site->setYears(kDraws); // newest draw 2005
    runToEnd();
    QCOMPARE(m_site->requests(), QStringList { QString() });
    QCOMPARE(readAll(m_path), gbkFile(old));
    QCOMPARE(messages(), QStringList());
}

void TestUpSsq::boundaryDraws_areStored()
{
    // The last year a draw may carry is counted in China time, as the site is.
    const QString nextYear = QString::number(ssq::calendar::lastDrawYear());
    const QStringList draws { rec("2003001", "01 02 03 04 05 33", "01"),
        rec(qPrintable(nextYear + QStringLiteral("001")), "01 02 03 31 32 33", "16") };
    writeAll(m_path, gbkFile(draws.mid(0, 1)));
    m_site->setPage(QStringLiteral("2003"), { 200, TestSite::html(draws.mid(0, 1)) });
    m_site->setPage(nextYear, { 200, TestSite::html(draws.mid(1)) });
    m_site->setPage(QString(), { 200, TestSite::html(draws.mid(1)) });
    runToEnd();
    QCOMPARE(messages(), QStringList());
    QCOMPARE(m_site->requests().constLast(), nextYear);
    QCOMPARE(readAll(m_path), gbkFile(draws));
}

void TestUpSsq::heldLinesOutOfRange_stayAsTheyAre()
{
    // Only what comes from the site is checked: held lines are the user's.
    const QStringList old { kDraws[0], rec("2004009", "00 34 35 36 37 99", "17") };
    writeAll(m_path, gbkFile(old));
    m_site->setYears(kDraws);
    runToEnd();
    QCOMPARE(messages(), QStringList());
    QCOMPARE(m_site->requests(), (QStringList { QString(), QStringLiteral("2004"), QStringLiteral("2005") }));
    QCOMPARE(readAll(m_path), gbkFile(old + kDraws.mid(3)));
}

void TestUpSsq::pageWithoutMarkers_addsNothing()
{
    m_site->setYears(kDraws);
    m_site->setPage(
        QStringLiteral("2004"), { 200, TestSite::gbk(QStringLiteral("<html><body>暂无数据</body></html>")) });
    runToEnd();
    QCOMPARE(readAll(m_path), gbkFile(kDraws.mid(0, 3) + kDraws.mid(5)));
}

void TestUpSsq::downloadFailure_showsMessageAndWritesNothing_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<TestSite::Page>("page");
    const QByteArray ok = TestSite::html({ kDraws[6] });
    QTest::newRow("announcement redirects")
        << QString()
        << TestSite::Page { 302, ok, "text/html",
               { qMakePair(QByteArray("Location"), QByteArray("/zs/other.php")) } };
    QTest::newRow("500 on the last year page") << QStringLiteral("2005") << TestSite::Page { 500, ok };
    QTest::newRow("404 on a year page") << QStringLiteral("2004") << TestSite::Page { 404, ok };
    QTest::newRow("newest year not a number")
        << QString() << TestSite::Page { 200, TestSite::gbk(QStringLiteral("<td class=\"x_end\"> 20O5002")) };
    QTest::newRow("announcement without marker")
        << QString() << TestSite::Page { 200, TestSite::gbk(QStringLiteral("<html>维护中</html>")) };
    QTest::newRow("year page stalls") << QStringLiteral(
        "2004") << TestSite::Page { 200, ok, "text/html; charset=gbk", {}, TestSite::Mode::Stall };
    QTest::newRow("oversize body") << QStringLiteral(
        "2004") << TestSite::Page { 200, ok, "text/html; charset=gbk", {}, TestSite::Mode::Oversize };
    QByteArray noBlue = ok;
    noBlue.replace("STYLE12", "STYLE99");
    QTest::newRow("blue marker missing") << QStringLiteral("2005") << TestSite::Page { 200, noBlue };
    QTest::newRow("truncated at the end of the page")
        << QStringLiteral("2005")
        << TestSite::Page { 200,
               TestSite::gbk(
                   QStringLiteral("<td class=\"a_end\"> 2005002</td><td bgcolor=\"#BDE9FD\">2005-01-04</td>"
                                  "<td class=\"STYLE13\">05&nbsp;13&nbsp;17</td><td class=\"STYLE12\">0")) };
    const auto yearPage = [](const QString &record) { return TestSite::html({ kDraws[5], record }); };
    const QString lastYear = QString::number(ssq::calendar::lastDrawYear());
    QTest::newRow("record from after next year") << QStringLiteral(
        "2005") << TestSite::Page { 200, yearPage(rec("9999001", "01 02 03 04 05 06", "07")) };
    QTest::newRow("record from before 2003") << QStringLiteral(
        "2005") << TestSite::Page { 200, yearPage(rec("2002001", "01 02 03 04 05 06", "07")) };
    QTest::newRow("red numbers out of range") << QStringLiteral(
        "2005") << TestSite::Page { 200, yearPage(rec("2005003", "00 34 35 36 37 99", "16")) };
    QTest::newRow("red 34") << QStringLiteral("2005")
                            << TestSite::Page { 200, yearPage(rec("2005003", "01 02 03 04 05 34", "16")) };
    QTest::newRow("blue 17") << QStringLiteral("2005")
                             << TestSite::Page { 200, yearPage(rec("2005003", "01 02 03 04 05 33", "17")) };
    QTest::newRow("blue 00") << QStringLiteral("2005")
                             << TestSite::Page { 200, yearPage(rec("2005003", "01 02 03 04 05 33", "00")) };
    QTest::newRow("newest year 9999")
        << QString() << TestSite::Page { 200, TestSite::gbk(QStringLiteral("<td class=\"x_end\"> 9999001")) };
    QTest::newRow("newest year after next year")
        << QString()
        << TestSite::Page { 200,
               TestSite::gbk(QStringLiteral("<td class=\"x_end\"> %1001").arg(lastYear.toInt() + 1)) };
    QByteArray shortReds = ok;
    shortReds.replace("&nbsp;32", "&nbsp;3 ");
    QTest::newRow("truncated red field") << QStringLiteral("2005") << TestSite::Page { 200, shortReds };
}
void TestUpSsq::downloadFailure_showsMessageAndWritesNothing()
{
    QFETCH(QString, year);
    QFETCH(TestSite::Page, page);
    const QByteArray before = gbkFile(kDraws.mid(0, 2));
    writeAll(m_path, before);
    m_site->setYears(kDraws);
    m_site->setPage(year, page);
    runToEnd();
    QCOMPARE(messages(), QStringList { QStringLiteral("双色球数据获取失败！") });
    QCOMPARE(readAll(m_path), before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("ssq.dat") });
}

void TestUpSsq::counter_risesOnlyAfterMessageIsDismissed()
{
    const QByteArray before = gbkFile(kDraws.mid(0, 1));
    writeAll(m_path, before);
    m_site->setYears(kDraws);
    m_site->setPage(QStringLiteral("2005"), { 500, "oops" });
    QSemaphore dismiss;
    m_dismiss = &dismiss;
    QVERIFY(get_ssq::start(settings()));
    QTRY_COMPARE(messages().size(), 1);
    // Pages of 2003 and 2004 were read before the failure.
    QCOMPARE(m_site->requests().size(), 4);
    QTest::qWait(300);
    QCOMPARE(m_counter.loadAcquire(), 0);
    dismiss.release();
    QTRY_COMPARE(m_counter.loadAcquire(), 1);
    QCOMPARE(readAll(m_path), before);
}

void TestUpSsq::pageCharset_fromHeaderOrMeta_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("meta");
    QTest::newRow("gbk in header") << QByteArray("GBK") << QByteArray("text/html; charset=GBK") << false;
    QTest::newRow("gb2312 in header") << QByteArray("GBK") << QByteArray("text/html;charset=gb2312") << false;
    QTest::newRow("gb2312 in meta only") << QByteArray("GBK") << QByteArray("text/html") << true;
    QTest::newRow("gb18030 in meta only") << QByteArray("GB18030") << QByteArray("text/html") << true;
    QTest::newRow("utf-8 in header") << QByteArray("UTF-8") << QByteArray("text/html; charset=\"utf-8\"")
                                     << false;
    QTest::newRow("utf-8 in meta only") << QByteArray("UTF-8") << QByteArray("text/html") << true;
    QTest::newRow("unknown charset in header, gb2312 in meta")
        << QByteArray("GBK") << QByteArray("text/html; charset=x-no-such-set") << true;
}
void TestUpSsq::pageCharset_fromHeaderOrMeta()
{
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, meta);
    // A site that writes its dates in Chinese: only a right decoding keeps them.
    const QString draw = rec("2004001", "04 05 12 20 26 32", "13", "2004年1月1日期");
    QByteArray body = TestSite::html({ draw }, codec);
    if (meta) {
        const QByteArray label = codec == "GBK" ? QByteArray("gb2312") : codec.toLower();
        body.replace("<head>",
            "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + label + "\">");
    }
    m_site->setPage(QString(), { 200, body, contentType });
    m_site->setPage(QStringLiteral("2004"), { 200, body, contentType });
    runToEnd();
    QVERIFY2(messages().isEmpty(), qPrintable(messages().join(u'|')));
    QCOMPARE(ssq::loadHistory(m_path).lines, QStringList { draw });
    QCOMPARE(readAll(m_path), gbkFile({ draw }));
}

void TestUpSsq::requests_carryCookiesAndReuseConnection()
{
    m_site->setYears(kDraws);
    TestSite::Page announcement { 200, TestSite::html({ kDraws[6] }) };
    announcement.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("sid=42; Path=/")));
    m_site->setPage(QString(), announcement);
    runToEnd();
    const QList<QByteArray> cookies = m_site->cookies();
    QCOMPARE(cookies.size(), 4);
    QCOMPARE(cookies.first(), QByteArray());
    for (const QByteArray &c : cookies.mid(1))
        QCOMPARE(c, QByteArray("sid=42"));
    for (const QByteArray &e : m_site->acceptEncodings())
        QCOMPARE(e, QByteArray("identity"));
    QCOMPARE(m_site->connections(), 1);
}

void TestUpSsq::brokenFile_isNotRewritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("undecodable bytes") << QByteArray("2003001:2003-02-23\xA1\xAD"
                                                     "10 11 12 13 26 28+11\r\n\x81\r\n")
                                       << QStringLiteral("无法识别的字符");
    // The last line still starts with its year: without the flag the run
    // would go on and write the replacement character back.
    QTest::newRow("utf-16 with its last byte cut off") << QByteArray("\xFF\xFE")
            + QStringEncoder(QStringConverter::Utf16LE).encode(kDraws[0] + QStringLiteral("\r\n") + kDraws[1])
            + QByteArray("A") << QStringLiteral("无法识别的字符");
    QTest::newRow("last line without a year")
        << gbkFile({ kDraws[0], QStringLiteral("20x3 bad") }) << QStringLiteral("不以年份开头");
    // A start year outside the years of the game would send a run after
    // about two thousand pages, or after none ever again.
    QTest::newRow("last line from year 0001")
        << gbkFile({ kDraws[0], rec("0001001", "01 02 03 04 05 06", "07") })
        << QStringLiteral("双色球数据获取失败！");
    QTest::newRow("last line from before 2003")
        << gbkFile({ rec("2002154", "01 02 03 04 05 06", "07") }) << QStringLiteral("双色球数据获取失败！");
    QTest::newRow("last line from after next year")
        << gbkFile({ kDraws[0], rec("9999001", "01 02 03 04 05 06", "07") })
        << QStringLiteral("双色球数据获取失败！");
}
void TestUpSsq::brokenFile_isNotRewritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, messagePart);
    writeAll(m_path, bytes);
    m_site->setYears(kDraws);
    runToEnd();
    QCOMPARE(readAll(m_path), bytes);
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().constFirst().contains(messagePart), qPrintable(messages().constFirst()));
    QCOMPARE(m_site->requests(), QStringList());
}

void TestUpSsq::missingDataFolder_saveFailsAndIsReported()
{
    m_path = m_dir.filePath(QStringLiteral("Quenzo_SSQ/ssq.dat"));
    m_site->setYears(kDraws);
    runToEnd();
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().constFirst().startsWith(QStringLiteral("历史文件保存失败")),
        qPrintable(messages().constFirst()));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("Quenzo_SSQ"))));
}

void TestUpSsq::overlappingRequests_onlyOneRuns()
{
    m_site->setYears(kDraws);
    m_site->setPage(QStringLiteral("2004"),
        { 200, TestSite::html({ kDraws[3] }), "text/html; charset=gbk", {}, TestSite::Mode::Stall });
    QVERIFY(get_ssq::start(settings()));
    QTRY_COMPARE(m_site->requests().size(), 3);
    m_counter.storeRelaxed(5);
    QVERIFY(get_ssq::isRunning());
    QVERIFY(!get_ssq::start(settings())); // refused, and the counter left alone
    QCOMPARE(m_counter.loadAcquire(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(!get_ssq::isRunning(), 10000);
    QCOMPARE(m_counter.loadAcquire(), 6);
    QCOMPARE(m_site->requests().count(QString()), 1);

    // Once it has ended, the next request runs.
    m_site->setYears(kDraws);
    runToEnd();
    QCOMPARE(readAll(m_path), gbkFile(kDraws));
}

void TestUpSsq::shutdown_abortsStalledTransferPromptly()
{
    const QByteArray before = gbkFile(kDraws.mid(0, 4));
    writeAll(m_path, before);
    m_site->setYears(kDraws);
    m_site->setPage(QStringLiteral("2004"),
        { 200, TestSite::html({ kDraws[3] }), "text/html; charset=gbk", {}, TestSite::Mode::Stall });
    ssq::DownloadSettings s = settings();
    s.stallTimeoutMs = 60000;
    QVERIFY(get_ssq::start(s));
    QTRY_COMPARE(m_site->requests().size(), 2);
    // Without the abort this would wait out the 60 s stall.
    QVERIFY(get_ssq::shutdown(5000));
    QCOMPARE(readAll(m_path), before);
    QCOMPARE(messages(), QStringList());
}

void TestUpSsq::shutdown_waitsUntilTheThreadHasEnded()
{
    // Holds the worker's thread after its run, while it emits finished():
    // the run has raised the counter, but the thread has not ended yet.
    struct Hold {
        QSemaphore release;
        std::atomic<bool> ending { false };
    };
    const auto hold = std::make_shared<Hold>();
    const auto releaseOnExit = qScopeGuard([hold] { hold->release.release(); });
    // A file the run refuses before any request: the site, which answers on
    // this thread, is not needed while this thread waits below.
    const QByteArray undecodable("2003001:\x81\r\n");
    writeAll(m_path, undecodable);
    ssq::DownloadSettings s = settings();
    s.historyPath = [hold, path = m_path] {
        QThread *thread = QThread::currentThread();
        QObject::connect(
            thread, &QThread::finished, thread,
            [hold] {
                hold->ending = true;
                hold->release.tryAcquire(1, 20000);
            },
            Qt::DirectConnection);
        return path;
    };
    QVERIFY(get_ssq::start(s));
    // No event processing here: the worker's deferred deletion would wait
    // for the held thread.
    QDeadlineTimer deadline(15000);
    while (!hold->ending && !deadline.hasExpired())
        QThread::msleep(5);
    QVERIFY(hold->ending);
    QCOMPARE(m_counter.loadAcquire(), 1);
    QVERIFY(!get_ssq::isRunning());

    QVERIFY(!get_ssq::shutdown(200)); // the thread is still ending
    hold->release.release();
    QVERIFY(get_ssq::shutdown(5000));
    QCOMPARE(readAll(m_path), undecodable);
    QCOMPARE(messages().size(), 1);
}

// Whoever sees that no run is going also sees the ended run's raise; else an
// update refused just before would leave the window polling a counter that a
// new run has reset. The runs end at once (a file whose last line names no
// year) while the test thread watches each end as closely as it can. One run
// seldom shows a wrong order; 1000 runs showed it in every try, even on a
// machine under load.
void TestUpSsq::runEnd_counterRisesBeforeRunStopsCounting()
{
    writeAll(m_path, gbkFile({ kDraws[0], QStringLiteral("no year") }));
    ssq::DownloadSettings s = settings();
    s.tellUser = nullptr;
    for (int run = 0; run < 1000; ++run) {
        QVERIFY(get_ssq::start(s));
        for (;;) {
            const bool running = get_ssq::isRunning();
            const int counter = m_counter.loadAcquire();
            if (!running) {
                QVERIFY2(counter == 1,
                    qPrintable(QStringLiteral("run %1 stopped counting with the counter at %2")
                                   .arg(run)
                                   .arg(counter)));
                break;
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QTEST_GUILESS_MAIN(TestUpSsq)
#include "tst_up_ssq.moc"

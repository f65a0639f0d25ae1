// The sources' settings: the order, the switches and the player's addresses
// kept between runs, each source's last state, and a file that cannot be
// used, which is kept beside and replaced by the defaults.

#include "history/sourcesettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using ssq::DrawSource;
using ssq::DrawSourceKind;
using ssq::SourceOutcome;
using ssq::SourceSettings;
using ssq::SourceState;

namespace {

const QString kOfficial = u"https://official.example"_s;
const QString kResults = u"http://results.example:8080"_s;
const SourceSettings::BuiltInAddresses kAddresses { kOfficial, kResults };

DrawSource official(bool enabled = true)
{
    return { DrawSourceKind::Official, kOfficial, enabled };
}

DrawSource resultsSite(bool enabled = true)
{
    return { DrawSourceKind::ResultsSite, kResults, enabled };
}

DrawSource playerUrl(const QString &address, bool enabled = true)
{
    return { DrawSourceKind::PlayerUrl, address, enabled };
}

// One source a line: "official on", "url http://a.example/d.txt off".
QStringList described(const QList<DrawSource> &sources)
{
    QStringList lines;
    for (const DrawSource &source : sources) {
        const QString kind = source.kind == DrawSourceKind::Official ? u"official"_s
            : source.kind == DrawSourceKind::ResultsSite             ? u"results"_s
                                                                     : u"url "_s + source.address;
        lines.append(kind + (source.enabled ? u" on"_s : u" off"_s));
    }
    return lines;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QTimeZone kChinaZone(8 * 3600);

// A moment in China time (UTC+8).
QDateTime chinaTime(const QString &text)
{
    QDateTime moment = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
    moment.setTimeZone(kChinaZone);
    return moment;
}

// A file that makes sense: the results site first and off, the official
// service, one player's address.
const QByteArray kGoodFile = "[sources]\n"
                             "size=3\n"
                             "1\\kind=results-site\n"
                             "1\\enabled=false\n"
                             "2\\kind=official\n"
                             "2\\enabled=true\n"
                             "3\\kind=url\n"
                             "3\\enabled=true\n"
                             "3\\address=https://draws.example/ssq.csv\n";

} // namespace

class tst_sourcesettings : public QObject {
    Q_OBJECT

private slots:
    void init();

    void missingFile_givesTheDefaultsAndWritesNothing();
    void goodFile_isReadAsItIs();
    void orderAndSwitches_areSavedAndReadBack();
    void builtInAddresses_areNeverStored();
    void playerUrls_addedRemovedMoved_data();
    void playerUrls_addedRemovedMoved();
    void playerSourceAddress_data();
    void playerSourceAddress();
    void credentialsInTheFile_areTakenOffAndNeverWrittenBack_data();
    void credentialsInTheFile_areTakenOffAndNeverWrittenBack();
    void file_isReadableByItsOwnerOnly_data();
    void file_isReadableByItsOwnerOnly();

    void brokenFile_givesTheDefaultsAndIsKeptBeside_data();
    void brokenFile_givesTheDefaultsAndIsKeptBeside();
    void brokenFile_aSecondOneDoesNotReplaceTheFirstCopy();
    void brokenFile_thatCannotBeCopied_isNeverWrittenOver();

    void state_isRecordedAndReadBack();
    void state_followsItsSourceWhenMoved();
    void stateText_data();
    void stateText();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// A folder of its own for every case and row.
void tst_sourcesettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"sources.ini"_s);
}

void tst_sourcesettings::missingFile_givesTheDefaultsAndWritesNothing()
{
    const SourceSettings settings(m_path, kAddresses);
    QCOMPARE(settings.sources(), (QList<DrawSource> { official(), resultsSite() }));
    QCOMPARE(settings.loadProblem(), QString());
    QCOMPARE(settings.state(0), SourceState {});
    QVERIFY(!QFile::exists(m_path));

    // An empty results site stays in the list, without an address.
    const SourceSettings unset(m_path, { kOfficial, QString() });
    QCOMPARE(unset.sources().value(1), (DrawSource { DrawSourceKind::ResultsSite, QString(), true }));
}

void tst_sourcesettings::goodFile_isReadAsItIs()
{
    QVERIFY(writeAll(m_path, kGoodFile));
    const SourceSettings settings(m_path, kAddresses);
    QCOMPARE(settings.loadProblem(), QString());
    QCOMPARE(described(settings.sources()),
        (QStringList { u"results off"_s, u"official on"_s, u"url https://draws.example/ssq.csv on"_s }));
    QCOMPARE(readAll(m_path), kGoodFile); // reading writes nothing
}

void tst_sourcesettings::orderAndSwitches_areSavedAndReadBack()
{
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(settings.setEnabled(0, false), QString());
        QCOMPARE(settings.move(1, 0), QString());
    }
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(again.loadProblem(), QString());
    QCOMPARE(again.sources(), (QList<DrawSource> { resultsSite(), official(false) }));
}

void tst_sourcesettings::builtInAddresses_areNeverStored()
{
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(settings.setEnabled(1, false), QString());
    }
    const QByteArray bytes = readAll(m_path);
    QVERIFY(!bytes.isEmpty());
    QVERIFY2(!bytes.contains("example"), bytes.constData());
    // Another build's or command line's addresses take their place.
    const SourceSettings elsewhere(m_path, { u"https://other.example"_s, QString() });
    QCOMPARE(elsewhere.sources(),
        (QList<DrawSource> { { DrawSourceKind::Official, u"https://other.example"_s, true },
            { DrawSourceKind::ResultsSite, QString(), false } }));
}

void tst_sourcesettings::playerUrls_addedRemovedMoved_data()
{
    QTest::addColumn<QStringList>("steps"); // "add <url>", "remove <i>", "move <from> <to>", "off <i>"
    QTest::addColumn<QStringList>("expected");

    const QString a = u"https://a.example/draws.txt"_s;
    const QString b = u"http://b.example:81/ssq.csv?year=all"_s;
    QTest::newRow("one added") << QStringList { u"add "_s + a }
                               << QStringList { u"official on"_s, u"results on"_s, u"url "_s + a + u" on"_s };
    QTest::newRow("two added, the second first")
        << QStringList { u"add "_s + a, u"add "_s + b, u"move 3 0"_s }
        << QStringList { u"url "_s + b + u" on"_s, u"official on"_s, u"results on"_s,
               u"url "_s + a + u" on"_s };
    QTest::newRow("added, switched off, moved up one") << QStringList { u"add "_s + a, u"off 2"_s,
        u"move 2 1"_s } << QStringList { u"official on"_s, u"url "_s + a + u" off"_s, u"results on"_s };
    QTest::newRow("two added, the first removed") << QStringList { u"add "_s + a, u"add "_s + b,
        u"remove 2"_s } << QStringList { u"official on"_s, u"results on"_s, u"url "_s + b + u" on"_s };
    QTest::newRow("moved up, then removed") << QStringList { u"add "_s + a, u"move 2 0"_s, u"remove 0"_s }
                                            << QStringList { u"official on"_s, u"results on"_s };
}

void tst_sourcesettings::playerUrls_addedRemovedMoved()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    {
        SourceSettings settings(m_path, kAddresses);
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            QString failure;
            if (words[0] == u"add")
                failure = settings.addPlayerUrl(words[1]);
            else if (words[0] == u"remove")
                failure = settings.remove(words[1].toInt());
            else if (words[0] == u"move")
                failure = settings.move(words[1].toInt(), words[2].toInt());
            else if (words[0] == u"off")
                failure = settings.setEnabled(words[1].toInt(), false);
            QCOMPARE(failure, QString());
        }
        QCOMPARE(described(settings.sources()), expected);
    }
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(again.loadProblem(), QString());
    QCOMPARE(described(again.sources()), expected);
}

void tst_sourcesettings::playerSourceAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::addColumn<QString>("refusal");

    const QString notWeb = u"请输入以 http:// 或 https:// 开头的网址。"_s;
    const QString credentials = u"网址不能带用户名或密码，请去掉“用户名:密码@”这一段。"_s;
    QTest::newRow("https") << u"https://a.example/draws.txt"_s << u"https://a.example/draws.txt"_s
                           << QString();
    QTest::newRow("http with port and query")
        << u"http://a.example:8080/d.csv?y=2026"_s << u"http://a.example:8080/d.csv?y=2026"_s << QString();
    QTest::newRow("blanks around") << u"  https://a.example/d.txt \n"_s << u"https://a.example/d.txt"_s
                                   << QString();
    QTest::newRow("upper-case scheme")
        << u"HTTPS://a.example/d.txt"_s << u"https://a.example/d.txt"_s << QString();
    QTest::newRow("an @ in the path")
        << u"https://a.example/me@b/d.txt"_s << u"https://a.example/me@b/d.txt"_s << QString();
    QTest::newRow("ftp") << u"ftp://a.example/d.txt"_s << QString() << notWeb;
    QTest::newRow("a file") << u"file:///home/me/d.txt"_s << QString() << notWeb;
    QTest::newRow("no scheme") << u"a.example/d.txt"_s << QString() << notWeb;
    QTest::newRow("no host") << u"http:///d.txt"_s << QString() << notWeb;
    QTest::newRow("blank inside") << u"http://a example/d.txt"_s << QString() << notWeb;
    QTest::newRow("empty") << QString() << QString() << notWeb;
    QTest::newRow("a user name and password")
        << u"https://user:secret@a.example/d.txt"_s << QString() << credentials;
    QTest::newRow("a user name alone") << u"http://user@a.example/d.txt"_s << QString() << credentials;
    QTest::newRow("a password alone") << u"https://:secret@a.example/d.txt"_s << QString() << credentials;
    QTest::newRow("encoded, with blanks around")
        << u" https://us%40er:p%3Ass@a.example:81/d.txt "_s << QString() << credentials;
}

void tst_sourcesettings::playerSourceAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ssq::playerSourceAddress(text).value_or(QString()), expected);
    QTEST(ssq::playerSourceRefusal(text), "refusal");
}

// A user name or password in the file is taken off the address at once:
// the source keeps its place, its switch and its state; the file no longer
// holds them, and the player is told once.
void tst_sourcesettings::credentialsInTheFile_areTakenOffAndNeverWrittenBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    const QByteArray head = "[sources]\n"
                            "1\\kind=official\n"
                            "1\\enabled=true\n"
                            "2\\kind=url\n"
                            "2\\enabled=false\n"
                            "2\\lastFailure=2026-12-15T13:40:00Z\n"
                            "2\\lastFailureReason=返回 HTTP 401\n";
    const QStringList one = { u"official on"_s, u"url https://draws.example/ssq.csv off"_s, u"results on"_s };
    QTest::newRow("a user name and password") << head
            + "2\\address=https://user:secret@draws.example/"
              "ssq.csv\n3\\kind=results-site\n3\\enabled=true\nsize=3\n"
                                              << one;
    QTest::newRow("a user name alone") << head
            + "2\\address=https://user@draws.example/ssq.csv\n3\\kind=results-site\n3\\enabled=true\nsize=3\n"
                                       << one;
    QTest::newRow("a password alone, encoded") << head
            + "2\\address=https://:secret%40x@draws.example/"
              "ssq.csv\n3\\kind=results-site\n3\\enabled=true\nsize=3\n"
                                               << one;
    // One source, in the place of the first, rather than a file set aside
    // as listing it twice.
    QTest::newRow("listed again without them") << head
            + "2\\address=https://user:secret@draws.example/ssq.csv\n"
              "3\\kind=results-site\n3\\enabled=true\n"
              "4\\kind=url\n4\\enabled=true\n4\\address=https://draws.example/ssq.csv\nsize=4\n"
                                               << one;
    QTest::newRow("listed first without them")
        << QByteArray("[sources]\n1\\kind=url\n1\\enabled=true\n1\\address=https://draws.example/ssq.csv\n"
                      "2\\kind=official\n2\\enabled=true\n3\\kind=results-site\n3\\enabled=true\n"
                      "4\\kind=url\n4\\enabled=true\n4\\address=https://user:secret@draws.example/ssq.csv\n"
                      "size=4\n")
        << QStringList { u"url https://draws.example/ssq.csv on"_s, u"official on"_s, u"results on"_s };
}

void tst_sourcesettings::credentialsInTheFile_areTakenOffAndNeverWrittenBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QVERIFY(writeAll(m_path, bytes));
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(described(settings.sources()), expected);
        QCOMPARE(
            settings.loadProblem(), u"数据来源不保存网址中的用户名和密码，已从网址 draws.example 中去掉。"_s);
        // Written anew at once, before any change.
        const QByteArray written = readAll(m_path);
        QVERIFY2(!written.contains("secret") && !written.contains("user") && !written.contains('@'),
            written.constData());
        QVERIFY(!QFile::exists(m_path + u".broken"_s));
        // The state of the source read with them stays its own.
        if (expected.at(1).startsWith(u"url"_s))
            QCOMPARE(settings.state(1).lastFailureReason, u"返回 HTTP 401"_s);
        QCOMPARE(settings.setEnabled(0, false), QString());
        QVERIFY(!readAll(m_path).contains('@'));
    }
    // Nothing left to tell at the next start.
    const SourceSettings next(m_path, kAddresses);
    QCOMPARE(next.loadProblem(), QString());
    QCOMPARE(described(next.sources()).mid(1), expected.mid(1));
}

// The file names the player's own addresses: it, and the copy of a broken
// one, are for their owner's eyes only, whatever the umask would give.
void tst_sourcesettings::file_isReadableByItsOwnerOnly_data()
{
    QTest::addColumn<QByteArray>("before"); // "-": no file
    QTest::addColumn<bool>("broken");

    QTest::newRow("a new file") << QByteArray("-") << false;
    QTest::newRow("a file an earlier version left readable by all") << kGoodFile << false;
    QTest::newRow("a broken file, set aside") << QByteArray("[General]\ncolour=blue\n") << true;
}

void tst_sourcesettings::file_isReadableByItsOwnerOnly()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, broken);
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QFile::Permissions bits = everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto permissionsOf = [bits](const QString &path) { return QFileInfo(path).permissions() & bits; };
    {
        const QString probe = m_dir->filePath(u"probe"_s);
        QVERIFY(writeAll(probe, "x"));
        if (!QFile::setPermissions(probe, everyone) || permissionsOf(probe) != everyone)
            QSKIP("this file system keeps no permissions");
    }
#ifdef Q_OS_UNIX
    // The usual umask, which leaves new files readable by all.
    const mode_t oldMask = ::umask(022);
    const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
#endif
    if (before != "-") {
        QVERIFY(writeAll(m_path, before));
        QVERIFY(QFile::setPermissions(
            m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    SourceSettings settings(m_path, kAddresses);
    QCOMPARE(settings.loadProblem().isEmpty(), !broken);
    if (broken) {
        QCOMPARE(permissionsOf(m_path + u".broken"_s), ownerOnly);
        QCOMPARE(permissionsOf(m_path), ownerOnly);
    }
    QCOMPARE(settings.setEnabled(1, false), QString());
    QCOMPARE(permissionsOf(m_path), ownerOnly);
    QCOMPARE(settings.addPlayerUrl(u"https://a.example/draws.txt"_s), QString());
    QCOMPARE(permissionsOf(m_path), ownerOnly);
    // Its owner still reads it back as written.
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(again.loadProblem(), QString());
    QCOMPARE(again.sources(), settings.sources());
}

void tst_sourcesettings::brokenFile_givesTheDefaultsAndIsKeptBeside_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray garbage;
    for (int i = 0; i < 512; ++i)
        garbage.append(char((i * 7919 + 13) % 256));
    QTest::newRow("garbage bytes") << garbage;
    QTest::newRow("an unknown kind") << QByteArray(kGoodFile).replace("kind=url", "kind=website");
    QTest::newRow("a player's ftp address")
        << QByteArray(kGoodFile).replace("https://draws.example", "ftp://draws.example");
    QTest::newRow("a player's address without a host")
        << QByteArray(kGoodFile).replace("https://draws.example/ssq.csv", "draws");
    QTest::newRow("a switch that is not true or false")
        << QByteArray(kGoodFile).replace("1\\enabled=false", "1\\enabled=maybe");
    QTest::newRow("no official service")
        << QByteArray(kGoodFile).replace("kind=official", "kind=url\n2\\address=http://c.example/");
    QTest::newRow("the results site twice")
        << QByteArray(kGoodFile).replace("kind=official", "kind=results-site");
    QTest::newRow("a count that is not a number") << QByteArray(kGoodFile).replace("size=3", "size=three");
    QTest::newRow("a moment that is not one") << kGoodFile + "1\\lastSuccess=yesterday\n";
    QTest::newRow("a negative count of draws")
        << kGoodFile + "1\\lastSuccess=2026-12-15T13:40:00Z\n1\\lastAdded=-2\n";
    QTest::newRow("no list of sources") << QByteArray("[General]\ncolour=blue\n");
}

void tst_sourcesettings::brokenFile_givesTheDefaultsAndIsKeptBeside()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(writeAll(m_path, bytes));

    const SourceSettings settings(m_path, kAddresses);
    QCOMPARE(settings.sources(), (QList<DrawSource> { official(), resultsSite() }));
    const QString copy = m_path + u".broken"_s;
    QVERIFY2(
        settings.loadProblem().contains(QDir::toNativeSeparators(copy)), qPrintable(settings.loadProblem()));
    QVERIFY2(settings.loadProblem().contains(u"已恢复默认设置"_s), qPrintable(settings.loadProblem()));
    QCOMPARE(readAll(copy), bytes);

    // The defaults have replaced the file: the next start reads them quietly.
    const SourceSettings next(m_path, kAddresses);
    QCOMPARE(next.loadProblem(), QString());
    QCOMPARE(next.sources(), (QList<DrawSource> { official(), resultsSite() }));
}

void tst_sourcesettings::brokenFile_aSecondOneDoesNotReplaceTheFirstCopy()
{
    QVERIFY(writeAll(m_path, "first"));
    QVERIFY(!SourceSettings(m_path, kAddresses).loadProblem().isEmpty());
    QVERIFY(writeAll(m_path, "second"));
    const SourceSettings settings(m_path, kAddresses);
    QVERIFY2(settings.loadProblem().contains(u"sources.ini.broken.2"_s), qPrintable(settings.loadProblem()));
    QCOMPARE(readAll(m_path + u".broken"_s), QByteArray("first"));
    QCOMPARE(readAll(m_path + u".broken.2"_s), QByteArray("second"));
}

// A folder where the file should be cannot be copied beside: the defaults
// hold for this run, and no change is written over it.
void tst_sourcesettings::brokenFile_thatCannotBeCopied_isNeverWrittenOver()
{
    QVERIFY(QDir().mkpath(m_path + u"/inside"_s));
    SourceSettings settings(m_path, kAddresses);
    QCOMPARE(settings.sources(), (QList<DrawSource> { official(), resultsSite() }));
    QVERIFY2(settings.loadProblem().contains(u"更改不会保存"_s), qPrintable(settings.loadProblem()));
    // Not tried at all: the folder would refuse it, a readable file would not.
    QCOMPARE(settings.setEnabled(0, false), u"数据来源设置本次不会保存。"_s);
    QCOMPARE(settings.sources().value(0), official(false)); // for this run
    QVERIFY(QFileInfo(m_path + u"/inside"_s).isDir());
    QVERIFY(!QFile::exists(m_path + u".broken"_s));
}

void tst_sourcesettings::state_isRecordedAndReadBack()
{
    const QString address = u"https://a.example/draws.txt"_s;
    const QDateTime first = chinaTime(u"2026-12-15 21:40"_s);
    const QDateTime second = chinaTime(u"2026-12-17 21:45"_s);
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(settings.addPlayerUrl(address), QString());
        QCOMPARE(settings.record({ { official(), SourceOutcome::Kind::Failed, u"连接超时"_s, 0 },
                                     { resultsSite(), SourceOutcome::Kind::Succeeded, QString(), 1 },
                                     { playerUrl(address), SourceOutcome::Kind::Skipped, QString(), 0 } },
                     first),
            QString());
        // A later run: the official service brings the next draw.
        QCOMPARE(settings.record({ { official(), SourceOutcome::Kind::Succeeded, QString(), 1 } }, second),
            QString());
    }
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(again.loadProblem(), QString());
    QCOMPARE(again.state(0).lastFailure, first);
    QCOMPARE(again.state(0).lastFailureReason, u"连接超时"_s);
    QCOMPARE(again.state(0).lastSuccess, second);
    QCOMPARE(again.state(0).lastAdded, 1);
    QCOMPARE(ssq::sourceStateText(again.state(0), kChinaZone), u"2026-12-17 21:45 新增 1 期"_s);
    QCOMPARE(ssq::sourceStateText(again.state(1), kChinaZone), u"2026-12-15 21:40 新增 1 期"_s);
    QCOMPARE(again.state(2), SourceState {}); // skipped: as before
    QCOMPARE(ssq::sourceStateText(again.state(2), kChinaZone), u"尚未使用"_s);
}

void tst_sourcesettings::state_followsItsSourceWhenMoved()
{
    const QString address = u"https://a.example/draws.txt"_s;
    SourceSettings settings(m_path, kAddresses);
    QCOMPARE(settings.addPlayerUrl(address), QString());
    QCOMPARE(settings.move(2, 0), QString());
    const QDateTime when = chinaTime(u"2026-12-15 21:40"_s);
    // The outcome names the source by its kind and address, not its place.
    QCOMPARE(settings.record({ { playerUrl(address), SourceOutcome::Kind::Failed, u"返回 HTTP 404"_s, 0 },
                                 { playerUrl(u"https://gone.example/"_s), SourceOutcome::Kind::Failed,
                                     u"连接超时"_s, 0 } },
                 when),
        QString());
    QCOMPARE(ssq::sourceStateText(settings.state(0), kChinaZone), u"2026-12-15 21:40 失败：返回 HTTP 404"_s);
    QCOMPARE(settings.state(1), SourceState {});
    QCOMPARE(settings.state(2), SourceState {});
    QCOMPARE(settings.move(0, 2), QString());
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(ssq::sourceStateText(again.state(2), kChinaZone), u"2026-12-15 21:40 失败：返回 HTTP 404"_s);
}

void tst_sourcesettings::stateText_data()
{
    QTest::addColumn<QString>("success"); // China time; empty: never
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("shownOffsetHours"); // the computer's zone
    QTest::addColumn<QString>("expected");

    QTest::newRow("never") << QString() << 0 << QString() << QString() << 8 << u"尚未使用"_s;
    QTest::newRow("a success with draws")
        << u"2026-12-15 21:40"_s << 1 << QString() << QString() << 8 << u"2026-12-15 21:40 新增 1 期"_s;
    QTest::newRow("a success with none")
        << u"2026-12-15 21:40"_s << 0 << QString() << QString() << 8 << u"2026-12-15 21:40 没有新的开奖"_s;
    QTest::newRow("a failure after a success") << u"2026-12-15 21:40"_s << 3 << u"2026-12-16 08:00"_s
                                               << u"连接超时"_s << 8 << u"2026-12-16 08:00 失败：连接超时"_s;
    QTest::newRow("a success after a failure") << u"2026-12-17 21:50"_s << 2 << u"2026-12-16 08:00"_s
                                               << u"连接超时"_s << 8 << u"2026-12-17 21:50 新增 2 期"_s;
    QTest::newRow("a failure without a reason")
        << QString() << 0 << u"2026-12-16 08:00"_s << QString() << 8 << u"2026-12-16 08:00 失败"_s;
    // A check is the player's own doing: it reads in the computer's time,
    // here the day before China's.
    QTest::newRow("a computer at UTC-5") << u"2026-12-15 21:40"_s << 3 << u"2026-12-16 08:00"_s
                                         << u"连接超时"_s << -5 << u"2026-12-15 19:00 失败：连接超时"_s;
}

void tst_sourcesettings::stateText()
{
    QFETCH(QString, success);
    QFETCH(int, added);
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    QFETCH(int, shownOffsetHours);
    QFETCH(QString, expected);
    SourceState state;
    if (!success.isEmpty())
        state.lastSuccess = chinaTime(success).toUTC();
    state.lastAdded = added;
    if (!failure.isEmpty())
        state.lastFailure = chinaTime(failure).toUTC();
    state.lastFailureReason = reason;
    QCOMPARE(ssq::sourceStateText(state, QTimeZone(shownOffsetHours * 3600)), expected);
}

QTEST_GUILESS_MAIN(tst_sourcesettings)
#include "tst_sourcesettings.moc"

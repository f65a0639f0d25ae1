// The sources' settings: the order, the switches and the player's addresses
// kept between runs, each source's last state, the other draw sites taking
// their places in a file from before them, and a file that cannot be used,
// which is kept beside and replaced by the defaults.

#include "history/sourcesettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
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

Q_DECLARE_METATYPE(DrawSource)
Q_DECLARE_METATYPE(SourceState)

namespace {

const QString kOfficial = u"https://official.example"_s;
const QString kResults = u"http://results.example:8080"_s;
const QString k500 = u"https://table.500.example"_s;
const QString kZhcw = u"https://jc.zhcw.example"_s;
const QString k17500 = u"https://data.17500.example"_s;
const SourceSettings::BuiltInAddresses kAddresses { kOfficial, kResults, k500, kZhcw, k17500 };

DrawSource official(bool enabled = true)
{
    return { DrawSourceKind::Official, kOfficial, enabled };
}

DrawSource table500(bool enabled = true)
{
    return { DrawSourceKind::Table500, k500, enabled };
}

DrawSource zhcw(bool enabled = true)
{
    return { DrawSourceKind::Zhcw, kZhcw, enabled };
}

DrawSource resultsSite(bool enabled = true)
{
    return { DrawSourceKind::ResultsSite, kResults, enabled };
}

DrawSource text17500(bool enabled = true)
{
    return { DrawSourceKind::Text17500, k17500, enabled };
}

DrawSource playerUrl(const QString &address, bool enabled = true)
{
    return { DrawSourceKind::PlayerUrl, address, enabled };
}

// The sources without a file, with kAddresses: 17500 reads the whole
// history each time, and is off until the player turns it on.
QList<DrawSource> defaults()
{
    return { official(), table500(), zhcw(), resultsSite(), text17500(false) };
}

// One source a line, its kind in the file's word: "official on", "500 on",
// "url http://a.example/d.txt off".
QStringList described(const QList<DrawSource> &sources)
{
    QStringList lines;
    for (const DrawSource &source : sources) {
        QString kind;
        switch (source.kind) {
        case DrawSourceKind::Official:
            kind = u"official"_s;
            break;
        case DrawSourceKind::ResultsSite:
            kind = u"results-site"_s;
            break;
        case DrawSourceKind::Table500:
            kind = u"500"_s;
            break;
        case DrawSourceKind::Zhcw:
            kind = u"zhcw"_s;
            break;
        case DrawSourceKind::Text17500:
            kind = u"17500"_s;
            break;
        case DrawSourceKind::PlayerUrl:
            kind = u"url "_s + source.address;
            break;
        }
        lines.append(kind + (source.enabled ? u" on"_s : u" off"_s));
    }
    return lines;
}

// The defaults, described.
const QStringList kDefaultLines
    = { u"official on"_s, u"500 on"_s, u"zhcw on"_s, u"results-site on"_s, u"17500 off"_s };

QString urlLine(const QString &address, bool enabled = true)
{
    return u"url "_s + address + (enabled ? u" on"_s : u" off"_s);
}

// The sources as the file itself lists them, read without SourceSettings,
// in described()'s words; an address kept for a built-in source, or a switch
// that is neither true nor false, shows as it is written ("500 on
// address=https://…", "zhcw enabled=1").
QStringList fileLines(const QString &path)
{
    QSettings file(path, QSettings::IniFormat);
    QStringList lines;
    const int size = file.beginReadArray(u"sources"_s);
    for (int i = 0; i < size; ++i) {
        file.setArrayIndex(i);
        const QString kind = file.value(u"kind"_s).toString();
        const QString address = file.value(u"address"_s).toString();
        const QString enabled = file.value(u"enabled"_s).toString();
        QString line = kind == u"url" ? kind + u' ' + address : kind;
        line += enabled == u"true" ? u" on"_s : enabled == u"false" ? u" off"_s : u" enabled="_s + enabled;
        if (kind != u"url" && file.contains(u"address"_s))
            line += u" address="_s + address;
        lines.append(line);
    }
    file.endArray();
    return lines;
}

// A file as a hand or an earlier version wrote it, a source a line in
// described()'s words, each followed by any more of its keys without a
// blank in them: "results-site off lastSuccess=2026-12-15T13:40:00Z".
QByteArray iniFile(const QStringList &lines)
{
    QByteArray bytes = "[sources]\nsize=" + QByteArray::number(lines.size()) + '\n';
    for (int i = 0; i < lines.size(); ++i) {
        QStringList words = lines.at(i).split(u' ');
        const QByteArray key = QByteArray::number(i + 1) + '\\';
        const QString kind = words.takeFirst();
        bytes += key + "kind=" + kind.toUtf8() + '\n';
        if (kind == u"url")
            bytes += key + "address=" + words.takeFirst().toUtf8() + '\n';
        bytes += key + "enabled=" + (words.takeFirst() == u"on" ? "true" : "false") + '\n';
        for (const QString &more : std::as_const(words))
            bytes += key + more.toUtf8() + '\n';
    }
    return bytes;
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

const QString kDraws = u"https://draws.example/ssq.csv"_s;

// A file that makes sense and lists every kind, in an order of the
// player's: the results site first and off, the official service, 中彩网,
// one player's address, 17500 on, 500彩票网 last and off.
const QByteArray kGoodFile = "[sources]\n"
                             "size=6\n"
                             "1\\kind=results-site\n"
                             "1\\enabled=false\n"
                             "2\\kind=official\n"
                             "2\\enabled=true\n"
                             "3\\kind=zhcw\n"
                             "3\\enabled=true\n"
                             "4\\kind=url\n"
                             "4\\enabled=true\n"
                             "4\\address=https://draws.example/ssq.csv\n"
                             "5\\kind=17500\n"
                             "5\\enabled=true\n"
                             "6\\kind=500\n"
                             "6\\enabled=false\n";

} // namespace

class tst_sourcesettings : public QObject {
    Q_OBJECT

private slots:
    void init();

    void missingFile_givesTheDefaultsAndWritesNothing();
    void goodFile_isReadAsItIs_data();
    void goodFile_isReadAsItIs();
    void fileFromBefore_getsTheOtherSitesInTheirPlaces_data();
    void fileFromBefore_getsTheOtherSitesInTheirPlaces();
    void orderAndSwitches_areSavedAndReadBack();
    void fileWords_roundTrip_data();
    void fileWords_roundTrip();
    void builtInAddresses_areNeverStored_data();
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
    QCOMPARE(settings.sources(), defaults());
    QCOMPARE(described(settings.sources()), kDefaultLines);
    QCOMPARE(settings.loadProblem(), QString());
    for (qsizetype i = 0; i < settings.count(); ++i)
        QCOMPARE(settings.state(i), SourceState {});
    QVERIFY(!QFile::exists(m_path));

    // A built-in source the build gives no address stays in the list,
    // without one.
    const SourceSettings unset(m_path, { kOfficial, QString() });
    QCOMPARE(unset.sources(),
        (QList<DrawSource> { official(), { DrawSourceKind::Table500, QString(), true },
            { DrawSourceKind::Zhcw, QString(), true }, { DrawSourceKind::ResultsSite, QString(), true },
            { DrawSourceKind::Text17500, QString(), false } }));
}

// A file that lists every kind keeps the player's order and switches, the
// other draw sites' among them, and its next change writes them back so.
void tst_sourcesettings::goodFile_isReadAsItIs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<SourceState>>("states"); // by place; the rest have none

    QTest::newRow("every kind, in the player's order")
        << kGoodFile
        << QStringList { u"results-site off"_s, u"official on"_s, u"zhcw on"_s, urlLine(kDraws),
               u"17500 on"_s, u"500 off"_s }
        << QList<SourceState> {};
    const QStringList first17500
        = { u"17500 on"_s, u"official on"_s, u"results-site on"_s, u"zhcw off"_s, u"500 on"_s };
    QTest::newRow("17500 first and on, 中彩网 before 500彩票网")
        << iniFile(first17500) << first17500 << QList<SourceState> {};
    const QStringList afterTheAddress = { u"official on"_s, u"results-site on"_s, urlLine(kDraws, false),
        u"zhcw on"_s, u"500 on"_s, u"17500 off"_s };
    QTest::newRow("the other sites after a player's address")
        << iniFile(afterTheAddress) << afterTheAddress << QList<SourceState> {};
    // Their states are theirs too.
    const QStringList withState = { u"500 on lastSuccess=2026-12-15T13:40:00Z lastAdded=2"_s,
        u"zhcw on lastFailure=2026-12-16T00:00:00Z lastFailureReason=连接超时"_s, u"official on"_s,
        u"results-site on"_s, u"17500 off"_s };
    QTest::newRow("the other sites first, with their states")
        << iniFile(withState)
        << QStringList { u"500 on"_s, u"zhcw on"_s, u"official on"_s, u"results-site on"_s, u"17500 off"_s }
        << QList<SourceState> { { chinaTime(u"2026-12-15 21:40"_s), 2, {}, {} },
               { {}, 0, chinaTime(u"2026-12-16 08:00"_s), u"连接超时"_s } };
}

void tst_sourcesettings::goodFile_isReadAsItIs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(QList<SourceState>, states);
    QVERIFY(writeAll(m_path, bytes));
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(settings.loadProblem(), QString());
        QCOMPARE(described(settings.sources()), expected);
        QCOMPARE(readAll(m_path), bytes); // reading writes nothing
        // A change and its undoing: the file is written anew, in the same order.
        QCOMPARE(settings.move(0, 1), QString());
        QCOMPARE(settings.move(1, 0), QString());
        QCOMPARE(fileLines(m_path), expected);
    }
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(again.loadProblem(), QString());
    QCOMPARE(described(again.sources()), expected);
    for (qsizetype i = 0; i < again.count(); ++i)
        QCOMPARE(again.state(i), states.value(i));
}

// A file from before the other draw sites lists the official service, the
// results site and the player's addresses: 500彩票网 and 中彩网 come right
// after the official service, on, and 17500 at the end, off; the rest keep
// the player's order, switches and states. Reading writes nothing; the next
// change writes the whole list.
void tst_sourcesettings::fileFromBefore_getsTheOtherSitesInTheirPlaces_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("expected");

    // The results site's last success, kept whatever moves around it.
    const QString state = u" lastSuccess=2026-12-15T13:40:00Z lastAdded=3"_s;
    QTest::newRow("the official service, the results site, an address")
        << QStringList { u"official on"_s, u"results-site on"_s + state, urlLine(kDraws) }
        << QStringList { u"official on"_s, u"500 on"_s, u"zhcw on"_s, u"results-site on"_s, urlLine(kDraws),
               u"17500 off"_s };
    QTest::newRow("the results site first and off")
        << QStringList { u"results-site off"_s + state, u"official on"_s, urlLine(kDraws) }
        << QStringList { u"results-site off"_s, u"official on"_s, u"500 on"_s, u"zhcw on"_s, urlLine(kDraws),
               u"17500 off"_s };
    QTest::newRow("the official service last and off")
        << QStringList { urlLine(kDraws, false), u"results-site on"_s + state, u"official off"_s }
        << QStringList { urlLine(kDraws, false), u"results-site on"_s, u"official off"_s, u"500 on"_s,
               u"zhcw on"_s, u"17500 off"_s };
    QTest::newRow("the official service and the results site alone")
        << QStringList { u"official on"_s, u"results-site on"_s + state } << kDefaultLines;
}

void tst_sourcesettings::fileFromBefore_getsTheOtherSitesInTheirPlaces()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, expected);
    const QByteArray bytes = iniFile(before);
    QVERIFY(writeAll(m_path, bytes));
    const SourceState resultsState { chinaTime(u"2026-12-15 21:40"_s), 3, {}, {} };
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(settings.loadProblem(), QString());
        QCOMPARE(described(settings.sources()), expected);
        QCOMPARE(settings.state(settings.indexOf(resultsSite())), resultsState);
        for (const DrawSource &added : { table500(), zhcw(), text17500() })
            QCOMPARE(settings.state(settings.indexOf(added)), SourceState {});
        QCOMPARE(readAll(m_path), bytes); // reading alone writes nothing

        // The next change writes them where they were put: 17500 switched on.
        QCOMPARE(settings.setEnabled(settings.count() - 1, true), QString());
    }
    expected.last() = u"17500 on"_s;
    QCOMPARE(fileLines(m_path), expected);
    const SourceSettings next(m_path, kAddresses);
    QCOMPARE(next.loadProblem(), QString());
    QCOMPARE(described(next.sources()), expected);
    QCOMPARE(next.state(next.indexOf(resultsSite())), resultsState);
}

void tst_sourcesettings::orderAndSwitches_areSavedAndReadBack()
{
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(settings.setEnabled(0, false), QString()); // the official service off
        QCOMPARE(settings.move(3, 0), QString()); // the results site to the top
        QCOMPARE(settings.setEnabled(4, true), QString()); // 17500 on
        QCOMPARE(settings.move(4, 1), QString()); // and second
        QCOMPARE(settings.setEnabled(4, false), QString()); // 中彩网 off
    }
    const QList<DrawSource> expected
        = { resultsSite(), text17500(), official(false), table500(), zhcw(false) };
    QCOMPARE(fileLines(m_path), described(expected));
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(again.loadProblem(), QString());
    QCOMPARE(again.sources(), expected);
}

// Each built-in kind has a word of its own in the file, written and read back.
void tst_sourcesettings::fileWords_roundTrip_data()
{
    QTest::addColumn<DrawSource>("source"); // as the defaults have it
    QTest::addColumn<QString>("word");

    QTest::newRow("官方开奖公告") << official() << u"official"_s;
    QTest::newRow("500彩票网") << table500() << u"500"_s;
    QTest::newRow("中彩网") << zhcw() << u"zhcw"_s;
    QTest::newRow("开奖结果网站") << resultsSite() << u"results-site"_s;
    QTest::newRow("17500") << text17500(false) << u"17500"_s;
}

void tst_sourcesettings::fileWords_roundTrip()
{
    QFETCH(DrawSource, source);
    QFETCH(QString, word);
    const DrawSource switched { source.kind, source.address, !source.enabled };
    {
        SourceSettings settings(m_path, kAddresses);
        const qsizetype at = settings.indexOf(source);
        QVERIFY(at >= 0);
        QCOMPARE(settings.sources().at(at), source);
        // Moved to the top and switched: a place and a switch of its own.
        QCOMPARE(settings.move(at, 0), QString());
        QCOMPARE(settings.setEnabled(0, switched.enabled), QString());
    }
    const QStringList lines = fileLines(m_path);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(), word + (switched.enabled ? u" on"_s : u" off"_s));
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(again.loadProblem(), QString());
    QCOMPARE(again.count(), 5);
    QCOMPARE(again.sources().first(), switched);
    QCOMPARE(described(again.sources()), lines);
}

// The built-in sources' addresses come from the build or the command line
// at every start; the file keeps only their places and switches, and an
// address a hand wrote there for one of them counts for nothing.
void tst_sourcesettings::builtInAddresses_areNeverStored_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file

    QTest::newRow("no file") << QByteArray();
    QStringList handWritten = kDefaultLines;
    for (QString &line : handWritten)
        line += u" address=https://hand.example"_s;
    QTest::newRow("an address written by hand for each") << iniFile(handWritten);
}

void tst_sourcesettings::builtInAddresses_areNeverStored()
{
    QFETCH(QByteArray, before);
    if (!before.isEmpty())
        QVERIFY(writeAll(m_path, before));
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(settings.loadProblem(), QString());
        QCOMPARE(settings.sources(), defaults());
        QCOMPARE(settings.setEnabled(1, false), QString());
    }
    const QByteArray bytes = readAll(m_path);
    QVERIFY(!bytes.isEmpty());
    QVERIFY2(!bytes.contains("example") && !bytes.contains("address"), bytes.constData());
    QCOMPARE(fileLines(m_path),
        (QStringList { u"official on"_s, u"500 off"_s, u"zhcw on"_s, u"results-site on"_s, u"17500 off"_s }));
    // Another build's or command line's addresses take their place, each
    // its own source's.
    const SourceSettings elsewhere(m_path,
        { u"https://other.example"_s, QString(), u"https://t.other500.example"_s,
            u"https://z.other.example"_s, u"https://d.other17500.example"_s });
    QCOMPARE(elsewhere.sources(),
        (QList<DrawSource> { { DrawSourceKind::Official, u"https://other.example"_s, true },
            { DrawSourceKind::Table500, u"https://t.other500.example"_s, false },
            { DrawSourceKind::Zhcw, u"https://z.other.example"_s, true },
            { DrawSourceKind::ResultsSite, QString(), true },
            { DrawSourceKind::Text17500, u"https://d.other17500.example"_s, false } }));
}

void tst_sourcesettings::playerUrls_addedRemovedMoved_data()
{
    QTest::addColumn<QStringList>("steps"); // "add <url>", "remove <i>", "move <from> <to>", "off <i>"
    QTest::addColumn<QStringList>("expected");

    const QString a = u"https://a.example/draws.txt"_s;
    const QString b = u"http://b.example:81/ssq.csv?year=all"_s;
    // The five built-in sources come first: the first address added is the sixth.
    QTest::newRow("one added") << QStringList { u"add "_s + a } << kDefaultLines + QStringList { urlLine(a) };
    QTest::newRow("two added, the second first") << QStringList { u"add "_s + a, u"add "_s + b,
        u"move 6 0"_s } << QStringList { urlLine(b) } + kDefaultLines + QStringList { urlLine(a) };
    QTest::newRow("added, switched off, moved up two")
        << QStringList { u"add "_s + a, u"off 5"_s, u"move 5 3"_s }
        << QStringList { u"official on"_s, u"500 on"_s, u"zhcw on"_s, urlLine(a, false), u"results-site on"_s,
               u"17500 off"_s };
    QTest::newRow("two added, the first removed") << QStringList { u"add "_s + a, u"add "_s + b,
        u"remove 5"_s } << kDefaultLines + QStringList { urlLine(b) };
    QTest::newRow("moved up, then removed")
        << QStringList { u"add "_s + a, u"move 5 0"_s, u"remove 0"_s } << kDefaultLines;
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
    QCOMPARE(fileLines(m_path), expected);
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
    QTest::addColumn<int>("failedAt"); // the source whose state says 返回 HTTP 401; -1: none

    const QByteArray head = "[sources]\n"
                            "1\\kind=official\n"
                            "1\\enabled=true\n"
                            "2\\kind=url\n"
                            "2\\enabled=false\n"
                            "2\\lastFailure=2026-12-15T13:40:00Z\n"
                            "2\\lastFailureReason=返回 HTTP 401\n";
    // A file from before the other draw sites: they take their places too.
    const QStringList one = { u"official on"_s, u"500 on"_s, u"zhcw on"_s, urlLine(kDraws, false),
        u"results-site on"_s, u"17500 off"_s };
    QTest::newRow("a user name and password") << head
            + "2\\address=https://user:secret@draws.example/"
              "ssq.csv\n3\\kind=results-site\n3\\enabled=true\nsize=3\n"
                                              << one << 3;
    QTest::newRow("a user name alone") << head
            + "2\\address=https://user@draws.example/ssq.csv\n3\\kind=results-site\n3\\enabled=true\nsize=3\n"
                                       << one << 3;
    QTest::newRow("a password alone, encoded") << head
            + "2\\address=https://:secret%40x@draws.example/"
              "ssq.csv\n3\\kind=results-site\n3\\enabled=true\nsize=3\n"
                                               << one << 3;
    // One source, in the place of the first, rather than a file set aside
    // as listing it twice.
    QTest::newRow("listed again without them") << head
            + "2\\address=https://user:secret@draws.example/ssq.csv\n"
              "3\\kind=results-site\n3\\enabled=true\n"
              "4\\kind=url\n4\\enabled=true\n4\\address=https://draws.example/ssq.csv\nsize=4\n"
                                               << one << 3;
    QTest::newRow("listed first without them")
        << QByteArray("[sources]\n1\\kind=url\n1\\enabled=true\n1\\address=https://draws.example/ssq.csv\n"
                      "2\\kind=official\n2\\enabled=true\n3\\kind=results-site\n3\\enabled=true\n"
                      "4\\kind=url\n4\\enabled=true\n4\\address=https://user:secret@draws.example/ssq.csv\n"
                      "size=4\n")
        << QStringList { urlLine(kDraws), u"official on"_s, u"500 on"_s, u"zhcw on"_s, u"results-site on"_s,
               u"17500 off"_s }
        << -1;
    QTest::newRow("in a file that lists every kind")
        << QByteArray(kGoodFile).replace("https://draws.example", "https://user:secret@draws.example")
        << QStringList { u"results-site off"_s, u"official on"_s, u"zhcw on"_s, urlLine(kDraws),
               u"17500 on"_s, u"500 off"_s }
        << -1;
}

void tst_sourcesettings::credentialsInTheFile_areTakenOffAndNeverWrittenBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(int, failedAt);
    QVERIFY(writeAll(m_path, bytes));
    {
        SourceSettings settings(m_path, kAddresses);
        QCOMPARE(described(settings.sources()), expected);
        QCOMPARE(
            settings.loadProblem(), u"数据来源不保存网址中的用户名和密码，已从网址 draws.example 中去掉。"_s);
        // Written anew at once, before any change, every source in its place.
        const QByteArray written = readAll(m_path);
        QVERIFY2(!written.contains("secret") && !written.contains("user") && !written.contains('@'),
            written.constData());
        QCOMPARE(fileLines(m_path), expected);
        QVERIFY(!QFile::exists(m_path + u".broken"_s));
        // The state of the source read with them stays its own.
        for (qsizetype i = 0; i < settings.count(); ++i)
            QCOMPARE(settings.state(i).lastFailureReason, i == failedAt ? u"返回 HTTP 401"_s : QString());
        QCOMPARE(settings.setEnabled(0, !settings.sources().at(0).enabled), QString());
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
    QTest::newRow("another site's switch that is not true or false")
        << QByteArray(kGoodFile).replace("5\\enabled=true", "5\\enabled=1");
    QTest::newRow("no official service")
        << QByteArray(kGoodFile).replace("kind=official", "kind=url\n2\\address=http://c.example/");
    QTest::newRow("no results site") << iniFile(
        { u"official on"_s, u"500 on"_s, u"zhcw on"_s, u"17500 off"_s });
    QTest::newRow("the results site twice")
        << QByteArray(kGoodFile).replace("kind=official", "kind=results-site");
    QTest::newRow("500彩票网 twice") << QByteArray(kGoodFile).replace("kind=zhcw", "kind=500");
    QTest::newRow("17500 twice") << QByteArray(kGoodFile).replace("kind=500", "kind=17500");
    QTest::newRow("a count that is not a number") << QByteArray(kGoodFile).replace("size=6", "size=three");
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
    QCOMPARE(settings.sources(), defaults());
    const QString copy = m_path + u".broken"_s;
    QVERIFY2(
        settings.loadProblem().contains(QDir::toNativeSeparators(copy)), qPrintable(settings.loadProblem()));
    QVERIFY2(settings.loadProblem().contains(u"已恢复默认设置"_s), qPrintable(settings.loadProblem()));
    QCOMPARE(readAll(copy), bytes);

    // The defaults have replaced the file: the next start reads them quietly.
    QCOMPARE(fileLines(m_path), kDefaultLines);
    const SourceSettings next(m_path, kAddresses);
    QCOMPARE(next.loadProblem(), QString());
    QCOMPARE(next.sources(), defaults());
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
    QCOMPARE(settings.sources(), defaults());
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
                                     { zhcw(), SourceOutcome::Kind::Failed, u"返回 HTTP 403"_s, 0 },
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
    QCOMPARE(described(again.sources()), kDefaultLines + QStringList { urlLine(address) });
    QCOMPARE(again.state(0).lastFailure, first);
    QCOMPARE(again.state(0).lastFailureReason, u"连接超时"_s);
    QCOMPARE(again.state(0).lastSuccess, second);
    QCOMPARE(again.state(0).lastAdded, 1);
    QCOMPARE(ssq::sourceStateText(again.state(0), kChinaZone), u"2026-12-17 21:45 新增 1 期"_s);
    QCOMPARE(again.state(1), SourceState {}); // 500彩票网: not in the run
    QCOMPARE(ssq::sourceStateText(again.state(2), kChinaZone), u"2026-12-15 21:40 失败：返回 HTTP 403"_s);
    QCOMPARE(ssq::sourceStateText(again.state(3), kChinaZone), u"2026-12-15 21:40 新增 1 期"_s);
    QCOMPARE(again.state(4), SourceState {}); // 17500: not in the run
    QCOMPARE(again.state(5), SourceState {}); // skipped: as before
    QCOMPARE(ssq::sourceStateText(again.state(5), kChinaZone), u"尚未使用"_s);
}

void tst_sourcesettings::state_followsItsSourceWhenMoved()
{
    const QString address = u"https://a.example/draws.txt"_s;
    SourceSettings settings(m_path, kAddresses);
    QCOMPARE(settings.addPlayerUrl(address), QString());
    QCOMPARE(settings.move(5, 0), QString());
    const QDateTime when = chinaTime(u"2026-12-15 21:40"_s);
    // The outcome names the source by its kind and address, not its place.
    QCOMPARE(settings.record({ { playerUrl(address), SourceOutcome::Kind::Failed, u"返回 HTTP 404"_s, 0 },
                                 { playerUrl(u"https://gone.example/"_s), SourceOutcome::Kind::Failed,
                                     u"连接超时"_s, 0 } },
                 when),
        QString());
    QCOMPARE(ssq::sourceStateText(settings.state(0), kChinaZone), u"2026-12-15 21:40 失败：返回 HTTP 404"_s);
    for (qsizetype i = 1; i < settings.count(); ++i)
        QCOMPARE(settings.state(i), SourceState {});
    QCOMPARE(settings.move(0, 5), QString());
    const SourceSettings again(m_path, kAddresses);
    QCOMPARE(described(again.sources()).last(), urlLine(address));
    QCOMPARE(ssq::sourceStateText(again.state(5), kChinaZone), u"2026-12-15 21:40 失败：返回 HTTP 404"_s);
    QCOMPARE(again.state(0), SourceState {});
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

// One running program per data folder: a later start hands over to the
// running one, which shows its window; a lock and socket left by a killed
// process, or a lock file that names no live process of this host, never stop
// a start; a holder that hangs keeps its lock and the user is told; another
// key is another instance.
//
// Run with SSQ_HOLD_INSTANCE=<key>, the executable holds that key instead
// of testing, and prints "primary" once it does; the tests kill it to leave
// its lock file and socket behind. With SSQ_HANG_INSTANCE=<key> it does the
// same but never answers a later start.
//
// The tests run with a runtime folder of their own, so that they never meet
// a running program's lock.

#include "ui/frame/singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <QWidget>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using ssq::SingleInstance;

namespace {

const char *const kHoldVariable = "SSQ_HOLD_INSTANCE";
const char *const kHangVariable = "SSQ_HANG_INSTANCE";

// Short waits, so that a start that finds nothing to answer it gives up
// soon; the refusal is recorded, never shown.
struct QuickOptions {
    QStringList refusals;
    ssq::SingleInstanceOptions options()
    {
        ssq::SingleInstanceOptions quick;
        quick.reachWait = std::chrono::milliseconds(300);
        quick.answerWait = std::chrono::milliseconds(300);
        quick.showRefusal = [this](const QString &text) { refusals.append(text); };
        return quick;
    }
};

// A key no other test run uses.
QString freshKey()
{
    return QDir::tempPath() + u"/tst_singleinstance-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// What a later start in another process sees: it runs in a thread of its
// own, so that this thread's event loop can answer it.
struct LaterStart {
    bool primary = false;
    bool handedOver = false;
    QStringList refusals; // what the user was told
};

LaterStart startLater(const QString &key)
{
    LaterStart result;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        QuickOptions quick;
        SingleInstance later(key, quick.options());
        result.primary = later.isPrimary();
        result.handedOver = later.handedOver();
        result.refusals = quick.refusals;
    }));
    thread->start();
    if (!QTest::qWaitFor([&] { return thread->isFinished(); }, 10000))
        qFatal("the later start did not finish");
    return result;
}

// Runs this executable holding `key` (see the top of the file) until it is
// killed; `variable` says whether it answers later starts.
bool startHolder(QProcess &holder, const char *variable, const QString &key)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), key);
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), {});
    if (!holder.waitForStarted())
        return false;
    QByteArray said;
    if (!QTest::qWaitFor([&] { return (said += holder.readAllStandardOutput()).contains('\n'); }, 10000))
        return false;
    return said == "primary\n";
}

} // namespace

class tst_singleinstance : public QObject {
    Q_OBJECT

private slots:
    void firstStart_isPrimary();
    void laterStart_handsOverAndTheWindowComesToTheFront();
    void otherKey_isItsOwnInstance();
    void killedInstance_leftovers_neverStopAStart();
    void lockAndSocket_lieInTheUsersRuntimeFolder();
    void lockOfNoLiveProcess_isTakenOverWhenNothingAnswers_data();
    void lockOfNoLiveProcess_isTakenOverWhenNothingAnswers();
    void hangingHolder_keepsItsLockAndTheUserIsTold();
};

void tst_singleinstance::firstStart_isPrimary()
{
    SingleInstance first(freshKey());
    QVERIFY(first.isPrimary());
    QVERIFY(!first.handedOver());
}

void tst_singleinstance::laterStart_handsOverAndTheWindowComesToTheFront()
{
    const QString key = freshKey();
    SingleInstance first(key);
    QVERIFY(first.isPrimary());
    QWidget window;
    first.raiseOnRequest(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMinimized);
    QSignalSpy requests(&first, &SingleInstance::showRequested);

    const LaterStart later = startLater(key);
    QVERIFY(!later.primary);
    QVERIFY(later.handedOver);
    QCOMPARE(requests.size(), 1);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    // The first instance goes on answering.
    QVERIFY(startLater(key).handedOver);
    QCOMPARE(requests.size(), 2);
}

void tst_singleinstance::otherKey_isItsOwnInstance()
{
    SingleInstance first(freshKey());
    SingleInstance other(freshKey());
    QVERIFY(first.isPrimary());
    QVERIFY(other.isPrimary());
    QVERIFY(first.serverName() != other.serverName());
}

void tst_singleinstance::killedInstance_leftovers_neverStopAStart()
{
    const QString key = freshKey();
    QProcess holder;
    QVERIFY(startHolder(holder, kHoldVariable, key));

    // While the holder runs, it is the instance.
    QCOMPARE(startLater(key).primary, false);

    // Killed, it leaves its socket and its lock file behind.
    holder.kill();
    QVERIFY(holder.waitForFinished());
#ifndef Q_OS_WIN
    QVERIFY(QFileInfo::exists(SingleInstance::serverNameFor(key)));
#endif
    QVERIFY(QFileInfo::exists(SingleInstance::lockFilePathFor(key)));

    SingleInstance next(key);
    QVERIFY(next.isPrimary());
    QVERIFY(startLater(key).handedOver);
}

void tst_singleinstance::lockAndSocket_lieInTheUsersRuntimeFolder()
{
    const QString key = freshKey();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QVERIFY(!runtime.isEmpty());
    SingleInstance first(key);
    QVERIFY(first.isPrimary());
    QCOMPARE(first.lockFilePath(), SingleInstance::lockFilePathFor(key));
    QCOMPARE(QFileInfo(first.lockFilePath()).absolutePath(), runtime);
    QVERIFY(QFileInfo::exists(first.lockFilePath()));
#ifndef Q_OS_WIN
    QCOMPARE(QFileInfo(first.serverName()).absolutePath(), runtime);
    QVERIFY(QFileInfo(first.serverName()).exists());
#endif
}

// Lock files that QLockFile cannot judge by itself: nothing answers for
// them, so a later start removes them and becomes the instance.
void tst_singleinstance::lockOfNoLiveProcess_isTakenOverWhenNothingAnswers_data()
{
    QTest::addColumn<QByteArray>("lockContent");
    QTest::newRow("empty, a crash before it was written") << QByteArray();
    QTest::newRow("written on another host") << QByteArray("4242\nquenzo-ssq\nanother-host-than-this\n");
}

void tst_singleinstance::lockOfNoLiveProcess_isTakenOverWhenNothingAnswers()
{
    QFETCH(QByteArray, lockContent);
    const QString key = freshKey();
    const QString lockPath = SingleInstance::lockFilePathFor(key);
    QVERIFY(QDir().mkpath(QFileInfo(lockPath).absolutePath()));
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QCOMPARE(lock.write(lockContent), lockContent.size());
    lock.close();

    QuickOptions quick;
    SingleInstance next(key, quick.options());
    QVERIFY(next.isPrimary());
    QCOMPARE(quick.refusals, QStringList());
    // It is the instance now: it holds the lock and answers.
    QCOMPARE(startLater(key).primary, false);
    QVERIFY(startLater(key).handedOver);
}

// A holder that is alive but never answers still holds its lock open: a
// later start neither runs beside it nor ends without a word.
void tst_singleinstance::hangingHolder_keepsItsLockAndTheUserIsTold()
{
    const QString key = freshKey();
    QProcess holder;
    QVERIFY(startHolder(holder, kHangVariable, key));

    const LaterStart later = startLater(key);
    QVERIFY(!later.primary);
    QVERIFY(!later.handedOver);
    QCOMPARE(later.refusals.size(), 1);
    const QString text = later.refusals.constFirst();
    QVERIFY2(text.contains(QDir::toNativeSeparators(SingleInstance::lockFilePathFor(key))), qPrintable(text));
    QVERIFY2(text.contains(u"无法"_s), qPrintable(text));
    QVERIFY(QFileInfo::exists(SingleInstance::lockFilePathFor(key)));
    QCOMPARE(holder.state(), QProcess::Running);

    holder.kill();
    QVERIFY(holder.waitForFinished());
}

int main(int argc, char *argv[])
{
    const bool hang = qEnvironmentVariableIsSet(kHangVariable);
    if (hang || qEnvironmentVariableIsSet(kHoldVariable)) {
        QCoreApplication app(argc, argv);
        SingleInstance instance(qEnvironmentVariable(hang ? kHangVariable : kHoldVariable));
        std::puts(instance.isPrimary() ? "primary" : "not primary");
        std::fflush(stdout);
        if (hang) {
            // Holds the lock and the listening socket, and answers nothing.
            for (;;)
                QThread::sleep(60);
        }
        return app.exec();
    }
    // A runtime folder of the tests' own, which the holders inherit.
    QTemporaryDir runtime;
    if (!runtime.isValid())
        qFatal("no temporary folder for the runtime folder");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    tst_singleinstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"

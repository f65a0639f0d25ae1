// One running program per data folder: a later start hands over to the
// running one, which shows its window; a lock and socket left by a killed
// process never stop a start; another key is another instance.
//
// Run with SSQ_HOLD_INSTANCE=<key>, the executable holds that key instead
// of testing, and prints "primary" once it does; the tests kill it to leave
// its lock file and socket behind.

#include "ui/singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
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
};

LaterStart startLater(const QString &key)
{
    LaterStart result;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance later(key);
        result.primary = later.isPrimary();
        result.handedOver = later.handedOver();
    }));
    thread->start();
    if (!QTest::qWaitFor([&] { return thread->isFinished(); }, 10000))
        qFatal("the later start did not finish");
    return result;
}

} // namespace

class tst_singleinstance : public QObject {
    Q_OBJECT

private slots:
    void firstStart_isPrimary();
    void laterStart_handsOverAndTheWindowComesToTheFront();
    void otherKey_isItsOwnInstance();
    void killedInstance_leftovers_neverStopAStart();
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHoldVariable), key);
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(holder.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += holder.readAllStandardOutput()).contains('\n'), 10000);
    QCOMPARE(said, QByteArray("primary\n"));

    // While the holder runs, it is the instance.
    QCOMPARE(startLater(key).primary, false);

    // Killed, it leaves its socket and its lock file behind.
    holder.kill();
    QVERIFY(holder.waitForFinished());
    const QString name = SingleInstance::serverNameFor(key);
    QVERIFY(QFileInfo::exists(QDir::temp().filePath(name)));
    QVERIFY(QFileInfo::exists(QDir::temp().filePath(name + u".lock"_s)));

    SingleInstance next(key);
    QVERIFY(next.isPrimary());
    QVERIFY(startLater(key).handedOver);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kHoldVariable)) {
        QCoreApplication app(argc, argv);
        SingleInstance instance(qEnvironmentVariable(kHoldVariable));
        std::puts(instance.isPrimary() ? "primary" : "not primary");
        std::fflush(stdout);
        return app.exec();
    }
    QApplication app(argc, argv);
    tst_singleinstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"

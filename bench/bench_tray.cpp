// quenzo-ssq waiting in the tray: how often it wakes up and how much memory it
// holds while hidden, against the same program with its window shown.
//
// Everything runs on a private Xvfb with a session bus of its own (the bench
// starts itself again under xvfb-run and dbus-run-session), ssq-trayhost
// standing in for the desktop's tray and notification service, and ssq-site
// on a free loopback port for both sources, so that the first download ends
// and its poll stops. For each state the bench waits for the program to
// settle, then counts over the same span (60 s unless the first argument
// says otherwise):
//   - wake-ups: the voluntary context switches of all the process's threads
//     (/proc/<pid>/task/*/status); a thread that sleeps in poll() and is
//     woken by a timer or a socket counts one;
//   - memory: VmRSS of /proc/<pid>/status at the end of the span.
// The states, in order: hidden after a start with --background; shown by a
// later start; hidden again by Ctrl+W. The yardstick is the program as it
// is without 开奖提醒: the switch off, its window shown.
// Yardstick for the hidden program: at most one wake-up a second (the
// desktop's own tray icons are of that order), and less memory than shown.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Sample {
    QMap<QString, qint64> wakeUps; // voluntary context switches by thread id
    qint64 rssKiB = 0;
};

qint64 statusField(const QByteArray &status, const char *name)
{
    const QRegularExpression line(QString::fromLatin1(name) + u":\\s+(\\d+)"_s);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<Sample> sample(qint64 pid)
{
    Sample result;
    const QByteArray status = readFile(u"/proc/%1/status"_s.arg(pid));
    if (status.isEmpty())
        return std::nullopt;
    result.rssKiB = statusField(status, "VmRSS");
    const QDir tasks(u"/proc/%1/task"_s.arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        result.wakeUps.insert(task, statusField(readFile(tasks.filePath(task + u"/status"_s)), "voluntary_ctxt_switches"));
    return result;
}

// Waits until `done` or `seconds` have passed.
template <typename Done> bool waitFor(Done done, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString visibleWindow(qint64 pid)
{
    return run(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid), u"--name"_s,
                                   u"Quenzo"_s })
        .section(u'\n', 0, 0);
}

struct Figures {
    double wakeUpsPerMinute = 0;
    double rssMiB = 0;
};

// Lets the program settle, then counts over `seconds`. A thread that ends
// in the span takes its count with it; one that begins counts from 0.
std::optional<Figures> measure(qint64 pid, int seconds)
{
    QThread::sleep(5);
    const std::optional<Sample> before = sample(pid);
    QThread::sleep(seconds);
    const std::optional<Sample> after = sample(pid);
    if (!before || !after)
        return std::nullopt;
    qint64 wakeUps = 0;
    for (auto thread = after->wakeUps.cbegin(); thread != after->wakeUps.cend(); ++thread)
        wakeUps += thread.value() - before->wakeUps.value(thread.key(), 0);
    return Figures { double(wakeUps) * 60.0 / seconds, after->rssKiB / 1024.0 };
}

void print(const char *state, const std::optional<Figures> &figures)
{
    if (figures)
        std::printf("  %-38s %8.1f %10.1f\n", state, figures->wakeUpsPerMinute, figures->rssMiB);
    else
        std::printf("  %-38s   (the program ended)\n", state);
    std::fflush(stdout);
}

class Bench {
public:
    Bench(QString app, QString site, QString host, int seconds)
        : m_app(std::move(app))
        , m_site(std::move(site))
        , m_host(std::move(host))
        , m_seconds(seconds)
    {
    }
    ~Bench()
    {
        for (QProcess *process : { &m_quenzo, &m_trayHost, &m_siteProcess }) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    int run()
    {
        if (!startSite() || !startTrayHost())
            return 1;
        std::printf("bench_tray: quenzo-ssq with 开奖提醒 in a stood-in tray, %d s a state\n", m_seconds);
        std::printf("  %-38s %8s %10s\n", "state", "wake/min", "VmRSS MiB");

        const qint64 pid = startProgram(true, { u"--background"_s });
        if (pid == 0)
            return 1;
        if (!visibleWindow(pid).isEmpty()) {
            std::fprintf(stderr, "bench_tray: the window shows after a start with --background\n");
            return 1;
        }
        const std::optional<Figures> hidden = measure(pid, m_seconds);
        print("hidden in the tray (--background)", hidden);

        QProcess::execute(m_app, {});
        if (!waitFor([&] { return !visibleWindow(pid).isEmpty(); }, 20)) {
            std::fprintf(stderr, "bench_tray: a later start did not show the window\n");
            return 1;
        }
        const std::optional<Figures> shown = measure(pid, m_seconds);
        print("shown by a later start", shown);

        ::run(u"xdotool"_s, { u"key"_s, u"--window"_s, visibleWindow(pid), u"ctrl+w"_s });
        if (!waitFor([&] { return visibleWindow(pid).isEmpty(); }, 20)) {
            std::fprintf(stderr, "bench_tray: Ctrl+W did not hide the window\n");
            return 1;
        }
        print("hidden again (Ctrl+W)", measure(pid, m_seconds));
        stopProgram();

        const qint64 plain = startProgram(false, {});
        if (plain == 0)
            return 1;
        if (!waitFor([&] { return !visibleWindow(plain).isEmpty(); }, 20))
            return 1;
        print("yardstick: 开奖提醒 off, window shown", measure(plain, m_seconds));
        stopProgram();
        if (hidden && shown && hidden->wakeUpsPerMinute <= 60 && hidden->rssMiB < shown->rssMiB)
            std::printf("hidden: within the yardstick (at most 60 wake-ups a minute, less memory than shown)\n");
        else
            std::printf("hidden: NOT within the yardstick (at most 60 wake-ups a minute, less memory than shown)\n");
        return 0;
    }

private:
    bool startSite()
    {
        const QString history = m_dir.filePath(u"history.txt"_s);
        QFile file(history);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("2026094:2026-08-16\xe2\x80\xa6" "06 13 15 17 24 25+01\n"
                   "2026095:2026-08-18\xe2\x80\xa6" "04 06 14 21 22 33+16\n"
                   "2026096:2026-08-20\xe2\x80\xa6" "01 04 16 22 26 31+04\n");
        file.close();
        m_siteProcess.start(m_site, { u"--port"_s, u"0"_s, history });
        const QRegularExpression listening(u"Listening on (http://127\\.0\\.0\\.1:\\d+)"_s);
        QByteArray said;
        if (!waitFor([&] {
                m_siteProcess.waitForReadyRead(100);
                said += m_siteProcess.readAllStandardOutput();
                return listening.match(QString::fromUtf8(said)).hasMatch();
            }, 10)) {
            std::fprintf(stderr, "bench_tray: ssq-site did not start\n");
            return false;
        }
        m_siteAddress = listening.match(QString::fromUtf8(said)).captured(1);
        return true;
    }

    bool startTrayHost()
    {
        m_trayHost.start(m_host, {});
        QByteArray said;
        if (!waitFor([&] {
                m_trayHost.waitForReadyRead(100);
                said += m_trayHost.readAllStandardOutput();
                return said.contains("ready\n");
            }, 10)) {
            std::fprintf(stderr, "bench_tray: ssq-trayhost did not start\n");
            return false;
        }
        return true;
    }

    // Starts the program on fresh folders with 开奖提醒 on or off; returns
    // its process id once its first download has been read, 0 on failure.
    qint64 startProgram(bool reminder, const QStringList &options)
    {
        const QString folder = m_dir.filePath(u"run%1"_s.arg(++m_runs));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The program draws on the bench's Xvfb, whatever platform the caller chose.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        for (const char *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" }) {
            const QString path = folder + u'/' + QString::fromLatin1(variable);
            QDir().mkpath(path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            environment.insert(QString::fromLatin1(variable), path);
        }
        const QString config = environment.value(u"XDG_CONFIG_HOME"_s) + u"/Quenzo_SSQ"_s;
        QDir().mkpath(config);
        QFile settings(config + u"/reminder.ini"_s);
        if (!settings.open(QIODevice::WriteOnly))
            return 0;
        settings.write(reminder ? "[reminder]\ndraws=true\n" : "[reminder]\ndraws=false\n");
        settings.close();
        qputenv("XDG_DATA_HOME", environment.value(u"XDG_DATA_HOME"_s).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", environment.value(u"XDG_RUNTIME_DIR"_s).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", environment.value(u"XDG_CONFIG_HOME"_s).toLocal8Bit());
        m_quenzo.setProcessEnvironment(environment);
        m_quenzo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_quenzo.start(m_app,
            QStringList { u"--results-site"_s, m_siteAddress, u"--official-site"_s, m_siteAddress, u"--source"_s,
                u"500="_s + m_siteAddress, u"--source"_s, u"zhcw="_s + m_siteAddress, u"--source"_s,
                u"17500="_s + m_siteAddress }
                + options);
        if (!m_quenzo.waitForStarted())
            return 0;
        const QString dat = environment.value(u"XDG_DATA_HOME"_s) + u"/Quenzo_SSQ/ssq.dat"_s;
        if (!waitFor([&] { return QFile(dat).size() > 0; }, 30)) {
            std::fprintf(stderr, "bench_tray: the first download wrote no history\n");
            return 0;
        }
        return m_quenzo.processId();
    }

    void stopProgram()
    {
        m_quenzo.terminate();
        if (!m_quenzo.waitForFinished(10000))
            m_quenzo.kill();
        m_quenzo.waitForFinished(5000);
    }

    QString m_app;
    QString m_site;
    QString m_host;
    int m_seconds;
    QTemporaryDir m_dir;
    QProcess m_siteProcess;
    QProcess m_trayHost;
    QProcess m_quenzo;
    QString m_siteAddress;
    int m_runs = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    if (arguments.value(1) != u"--inside") {
        for (const char *tool : { "xvfb-run", "dbus-run-session", "xdotool" }) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                std::fprintf(stderr, "bench_tray: %s is not installed\n", tool);
                return 1;
            }
        }
        QProcess self;
        self.setProcessChannelMode(QProcess::ForwardedChannels);
        self.start(u"xvfb-run"_s, QStringList { u"-a"_s, u"-s"_s, u"-screen 0 540x960x24 -r"_s, u"dbus-run-session"_s,
                                      u"--"_s, app.applicationFilePath(), u"--inside"_s }
                + arguments.mid(1));
        self.waitForFinished(-1);
        return self.exitCode();
    }
    const int seconds = arguments.size() > 2 ? arguments.at(2).toInt() : 60;
    Bench bench(QStringLiteral(SSQ_PROGRAM_BINARY), QStringLiteral(SSQ_SITE_BINARY),
        QStringLiteral(SSQ_TRAYHOST_BINARY), seconds > 0 ? seconds : 60);
    return bench.run();
}

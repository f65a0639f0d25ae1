// Start-up of quenzo-ssq against a yardstick, a minimal Qt Widgets program
// that shows one Chinese label. Beside them runs the empty frame, the window
// of quenzo-ssq with nothing in it (startup_frame.cpp): it shows how much of
// the difference any such window pays before its content. All run on a
// private Xvfb, interleaved, each started many times. For every start, counted from just before the process is
// spawned:
//   - mapped: until the X server reports the MapNotify of the program's first
//     top-level window. The bench listens to the root window's substructure
//     events, so the figure carries no polling delay;
//   - painted: until a pixel near the window's top-left corner is no longer
//     black (the root is black, a new window starts empty), polled with
//     GetImage every half millisecond;
//   - CPU: user plus system time of all the process's threads until the
//     window is mapped, from a second start of each that is killed at the
//     map (wait4's rusage counts threads that have already ended). Unlike the
//     elapsed time it hardly depends on what else the machine is doing;
//   - peak memory: the process's peak resident set (ru_maxrss) when it is
//     killed, a short hold after the first paint.
// The real program starts its download at once. So that neither a missing
// site nor the failure message distorts the figures, the bench holds the
// built-in site address 127.0.0.1:8733 itself (under the machine-wide port
// lock) with a listener that never answers: the download stays pending, as on
// a slow network, and no message box appears.
#include "history/historyfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr quint16 kSitePort = 8733;
constexpr auto kStartLimit = std::chrono::seconds(20);

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value at fraction q of the sorted values (0.25 for the first quartile).
double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[size_t(q * double(values.size() - 1) + 0.5)];
}

pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &env, bool quiet)
{
    std::vector<char *> argv, envp;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// This process's environment less the given variables.
std::vector<std::string> environmentWithout(const std::vector<std::string> &names)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(names.begin(), names.end(), name) == names.end())
            env.push_back(entry);
    }
    return env;
}

// A private Xvfb and one connection to it that hears every top-level window
// being mapped.
class VirtualDisplay {
public:
    bool start()
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return false;
        // A black root: a window that has not painted yet reads as black.
        m_server = spawn({ "Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-br" },
            environmentWithout({}), true);
        close(pipeFds[1]);
        if (m_server < 0) {
            close(pipeFds[0]);
            return false;
        }
        std::string number;
        pollfd readable { pipeFds[0], POLLIN, 0 };
        char c = 0;
        while (poll(&readable, 1, 10'000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (number.empty())
            return false;
        m_name = ":" + number;
        m_connection = xcb_connect(m_name.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        const char atomName[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, sizeof atomName - 1, atomName), nullptr);
        if (!atom)
            return false;
        m_pidAtom = atom->atom;
        free(atom);
        xcb_flush(m_connection);
        return true;
    }

    ~VirtualDisplay()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    const std::string &name() const { return m_name; }

    // Drops events left over from earlier starts.
    void drainEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

    // Waits for a top-level window of the process `owner` to be mapped and
    // returns it, with the moment the bench learnt of it; 0 on time-out or
    // when the process ends first.
    xcb_window_t waitForMap(pid_t owner, Clock::time_point deadline, Clock::time_point *mappedAt)
    {
        const int fd = xcb_get_file_descriptor(m_connection);
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const auto now = Clock::now();
                xcb_window_t window = 0;
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    if (map->event == m_root)
                        window = map->window;
                }
                free(event);
                if (window && windowPid(window) == owner) {
                    *mappedAt = now;
                    return window;
                }
            }
            if (xcb_connection_has_error(m_connection) || hasEnded(owner))
                return 0;
            pollfd readable { fd, POLLIN, 0 };
            poll(&readable, 1, 20);
        }
        return 0;
    }

    // Waits until the pixel at (2, 2) of the window is no longer black.
    bool waitForPaint(
        xcb_window_t window, pid_t owner, Clock::time_point deadline, Clock::time_point *paintedAt)
    {
        while (Clock::now() < deadline) {
            xcb_get_image_reply_t *image = xcb_get_image_reply(m_connection,
                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 2, 2, 1, 1, ~0u), nullptr);
            const auto now = Clock::now();
            bool painted = false;
            if (image) {
                const uint8_t *pixel = xcb_get_image_data(image);
                const int length = xcb_get_image_data_length(image);
                painted = std::any_of(pixel, pixel + length, [](uint8_t byte) { return byte != 0; });
                free(image);
            }
            if (painted) {
                *paintedAt = now;
                return true;
            }
            if (hasEnded(owner))
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

private:
    pid_t windowPid(xcb_window_t window)
    {
        xcb_get_property_reply_t *property = xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (property && xcb_get_property_value_length(property) == 4)
            pid = pid_t(*static_cast<uint32_t *>(xcb_get_property_value(property)));
        free(property);
        return pid;
    }

    static bool hasEnded(pid_t pid)
    {
        siginfo_t info {};
        return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    }

    pid_t m_server = -1;
    std::string m_name;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
};

// The built-in site address, taken so that the program's download waits for
// ever: connections are accepted by the kernel and never answered.
class SilentSite {
public:
    ~SilentSite()
    {
        dropConnections();
        if (m_listener >= 0)
            close(m_listener);
        if (m_lock >= 0)
            close(m_lock);
    }

    bool start()
    {
        m_lock = open("/tmp/port8733.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_lock < 0)
            return false;
        if (flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
            std::printf("waiting for /tmp/port8733.lock\n");
            if (flock(m_lock, LOCK_EX) != 0)
                return false;
        }
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int yes = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(kSitePort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && listen(m_listener, 64) == 0;
    }

    // Closes the connections of programs that have ended.
    void dropConnections()
    {
        if (m_listener < 0)
            return;
        for (int connection; (connection = accept(m_listener, nullptr, nullptr)) >= 0;)
            close(connection);
    }

private:
    int m_lock = -1;
    int m_listener = -1;
};

struct StartFigures {
    double mappedMs = 0;
    double paintedMs = 0;
    double peakMiB = 0;
    double cpuMs = 0;
};

struct Program {
    const char *label;
    std::string path;
    std::vector<StartFigures> starts;
};

bool startOnce(VirtualDisplay &display, const Program &program, const std::vector<std::string> &env,
    int holdMs, StartFigures *figures)
{
    display.drainEvents();
    const auto spawned = Clock::now();
    const pid_t pid = spawn({ program.path }, env, true);
    if (pid < 0)
        return false;
    const auto deadline = spawned + kStartLimit;
    Clock::time_point mappedAt, paintedAt;
    const xcb_window_t window = display.waitForMap(pid, deadline, &mappedAt);
    const bool painted = window && display.waitForPaint(window, pid, deadline, &paintedAt);
    if (painted)
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!painted)
        return false;
    figures->mappedMs = msBetween(spawned, mappedAt);
    figures->paintedMs = msBetween(spawned, paintedAt);
    figures->peakMiB = double(usage.ru_maxrss) / 1024.0;
    return true;
}

// Starts the program once more and kills it as soon as its window is mapped;
// its CPU time until then goes into `figures`.
bool measureCpuUntilMap(VirtualDisplay &display, const Program &program, const std::vector<std::string> &env,
    StartFigures *figures)
{
    display.drainEvents();
    const auto spawned = Clock::now();
    const pid_t pid = spawn({ program.path }, env, true);
    if (pid < 0)
        return false;
    Clock::time_point mappedAt;
    const bool mapped = display.waitForMap(pid, spawned + kStartLimit, &mappedAt) != 0;
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    figures->cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return mapped;
}

// Gives the program the data folder of a user who has the whole history.
bool prepareDataFolder(const QString &dataHome)
{
    QFile real(QStringLiteral(SSQ_REAL_HISTORY));
    if (!real.open(QIODevice::ReadOnly | QIODevice::Text))
        return true; // an empty data folder will do
    const QStringList lines = QString::fromUtf8(real.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QString folder = dataHome + QStringLiteral("/Quenzo_SSQ");
    if (!QDir().mkpath(folder))
        return false;
    try {
        ssq::saveHistory(folder + QStringLiteral("/ssq.dat"), lines, ssq::TextEncoding::Ansi);
    } catch (const ssq::HistoryError &) {
        return false;
    }
    return true;
}

void usage()
{
    std::printf("usage: bench_startup [--runs N] [--hold MS] [--program PATH]\n"
                "  --runs N        starts of each program, interleaved (default 21)\n"
                "  --hold MS       how long each program runs after its first paint (default 300)\n"
                "  --program PATH  another build of quenzo-ssq to measure\n");
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int runs = 21;
    int holdMs = 300;
    std::string programPath = SSQ_PROGRAM_BINARY;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--hold" && i + 1 < argc)
            holdMs = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--program" && i + 1 < argc)
            programPath = argv[++i];
        else {
            usage();
            return 2;
        }
    }

    QTemporaryDir dataHome;
    if (!dataHome.isValid() || !prepareDataFolder(dataHome.path())) {
        std::printf("cannot prepare a data folder\n");
        return 1;
    }
    SilentSite site;
    if (!site.start()) {
        std::printf("cannot hold 127.0.0.1:%d for the program's download\n", kSitePort);
        return 1;
    }
    VirtualDisplay display;
    if (!display.start()) {
        std::printf("skipped: Xvfb could not be started\n");
        return 0;
    }

    std::vector<std::string> env = environmentWithout(
        { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME", "SESSION_MANAGER" });
    env.push_back("DISPLAY=" + display.name());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("XDG_DATA_HOME=" + dataHome.path().toStdString());

    Program yardstick { "yardstick (one CJK label)", SSQ_YARDSTICK_BINARY, {} };
    Program frame { "empty frame (see below)", SSQ_FRAME_BINARY, {} };
    Program quenzo { "quenzo-ssq", programPath, {} };
    Program *const programs[] = { &yardstick, &frame, &quenzo };
    constexpr int kPrograms = 3;

    // One start of each first, not counted: it fills the file and font caches.
    for (int run = -1; run < runs; ++run) {
        // The order turns each time, so that none always follows another.
        for (int i = 0; i < kPrograms; ++i) {
            Program *program = programs[(run + 1 + i) % kPrograms];
            StartFigures figures;
            if (!startOnce(display, *program, env, holdMs, &figures)
                || !measureCpuUntilMap(display, *program, env, &figures)) {
                std::printf("%s did not show a painted window within %lld s\n", program->label,
                    static_cast<long long>(kStartLimit.count()));
                return 1;
            }
            site.dropConnections();
            if (run >= 0)
                program->starts.push_back(figures);
        }
    }

    auto column = [](const Program &program, double StartFigures::*field) {
        std::vector<double> values;
        for (const StartFigures &f : program.starts)
            values.push_back(f.*field);
        return values;
    };
    // Ratios of the starts made in the same round, against the yardstick.
    auto ratios = [&](const Program &program, double StartFigures::*field) {
        std::vector<double> values;
        for (size_t i = 0; i < size_t(runs); ++i)
            values.push_back(program.starts[i].*field / yardstick.starts[i].*field);
        return values;
    };

    std::printf(
        "start-up on Xvfb, %d interleaved starts of each, medians (first and third quartile)\n", runs);
    std::printf(
        "  %-27s %-23s %-11s %-13s %s\n", "", "window mapped", "painted", "CPU to map", "peak memory");
    for (const Program *program : programs) {
        const std::vector<double> mapped = column(*program, &StartFigures::mappedMs);
        std::printf("  %-27s %6.1f ms (%5.1f-%5.1f) %6.1f ms  %6.1f ms    %6.1f MiB\n", program->label,
            median(mapped), quantile(mapped, 0.25), quantile(mapped, 0.75),
            median(column(*program, &StartFigures::paintedMs)),
            median(column(*program, &StartFigures::cpuMs)), median(column(*program, &StartFigures::peakMiB)));
    }
    std::printf("  median ratio of paired starts to the yardstick:  %-22s %s\n", "empty frame", "quenzo-ssq");
    const auto printRatio = [&](const char *what, double StartFigures::*field, const char *target) {
        const std::vector<double> ofFrame = ratios(frame, field);
        const std::vector<double> ofQuenzo = ratios(quenzo, field);
        std::printf("    %-26s %5.2f (%4.2f-%4.2f)      %5.2f (%4.2f-%4.2f)  %s\n", what, median(ofFrame),
            quantile(ofFrame, 0.25), quantile(ofFrame, 0.75), median(ofQuenzo), quantile(ofQuenzo, 0.25),
            quantile(ofQuenzo, 0.75), target);
    };
    printRatio("time to the mapped window", &StartFigures::mappedMs, "target <= 1.20");
    printRatio("CPU until mapped", &StartFigures::cpuMs, "");
    printRatio("peak memory", &StartFigures::peakMiB, "target <= 1.50");
    std::printf("  The empty frame is quenzo-ssq's window with nothing in it: frameless, see-through,\n"
                "  540x960, a style sheet, and the regular and bold CJK faces of its first paint.\n");
    return 0;
}

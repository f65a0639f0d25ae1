#pragma once

#include "history/up_ssq.h"

#include <QKeySequence>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QMenu;
class QToolButton;
class QObject;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;
class QTimer;

namespace ssq {

class ChancePanel;
class ChartPanel;
class FlowGrid;
class HelpPage;
class HistoryPage;
class HistoryReader;
class ImageList;
class MyNumbers;
class Note;
class Panel;
class PickPage;
class PictureButton;
class ProgressRing;
class TopBar;
class TrendPanel;
class WindowIcon;
class WorkerMessageBridge;

// The window's ties to the world outside it. The defaults are the program's
// own; tests replace them so that nothing blocks on a real dialog, opens a
// browser or reaches the network.
struct MainWindowLinks {
    // The results site the download worker reads.
    QString resultsSite;
    // The download page: opened by Button8 and held by its scannable code.
    QUrl downloadPage;
    // Shows a short message with an OK button and no icon; returns once the
    // user has dismissed it. Runs on the UI thread.
    std::function<void(QWidget *parent, const QString &text)> showMessage;
    // Hands a web address to the desktop's browser.
    std::function<void(const QUrl &url)> openUrl;
    // The download worker: start a run (which sets the counter to 0; false,
    // counter untouched, when one is going), and stop it at exit within a
    // bounded wait.
    std::function<bool(const DownloadSettings &settings)> startDownload;
    std::function<bool(int timeoutMs)> stopDownload;

    // The built-in addresses, the modal message box, QDesktopServices and
    // get_ssq.
    static MainWindowLinks defaults();
};

// The download page's address as built into the program.
QUrl builtInDownloadPage();

// The program's one window: a borderless 540 by 960 portrait window with a top
// bar, and three pages selected by tabs along the bottom edge: the seven ball
// buttons, the history table, and the help text with the download button.
// The pages are classes of their own; the window keeps the frame, the
// handlers and the wiring.
//
// It owns the history list (the lines of ssq.dat at the last fill of the
// table) and polls the download-finished counter once a second to learn when
// a download has ended.
//
// Commands are QActions: addCommand() gives one its text, keys and handler
// and places it in the window (keys work on every page) or in a page (its
// context menu lists it; its keys work while the page shows). Panels open
// over the page area, one at a time: openPanel().
class TQuenzo_Main : public QWidget {
    Q_OBJECT

public:
    explicit TQuenzo_Main(MainWindowLinks links = MainWindowLinks::defaults(), QWidget *parent = nullptr);
    ~TQuenzo_Main() override;

    // Pages of TabControl1, by index.
    enum Page { PickPage = 0, HistoryPage = 1, HelpPage = 2 };

    // The help page's text, one entry per line.
    static QStringList helpLines();

    // Where a command lives.
    enum class CommandPlace { Window, PickPageMenu, HistoryPageMenu };

    // Adds a command that runs `handler` (inside the handler guard) when it
    // is triggered. The action belongs to the window.
    QAction *addCommand(CommandPlace place, const QString &objectName, const QString &text,
        const QList<QKeySequence> &keys, std::function<void()> handler);

    // Shows `panel` over the page area, closing the one that is open; the
    // window takes ownership, and the panel can be opened again later. While
    // it shows, the page under it takes no keys or clicks; 返回, Esc, Ctrl+1..3
    // and a change of page close it. A panel that is costly to build is made
    // in the command's handler when first opened, or builds its content in
    // Panel::buildContent(), which runs at its first open. For example:
    //   addCommand(CommandPlace::PickPageMenu, u"showSomething"_s, u"…"_s, { Qt::CTRL | Qt::Key_H },
    //       [this] { openPanel(m_something ? m_something : (m_something = new SomethingPanel)); });
    void openPanel(ssq::Panel *panel);
    // The panel that shows, or nullptr.
    ssq::Panel *openedPanel() const { return m_openedPanel; }

    // Shows a short non-modal note over the page for a few seconds.
    void showNote(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildTopBar();
    void buildPages();
    void buildCommands();
    void buildTrendCommands();
    void buildMenuButton();
    void fillMenu(QMenu *menu);
    void connectHandlers();
    QRect pageArea() const;
    void panelClosed(ssq::Panel *panel);
    DownloadSettings downloadSettings() const;
    QString progressText() const;
    void followDownload();
    // Shows a box through the links, with the window's icon.
    void showMessage(const QString &text);
    void setDesktopIcon();
    void noteDownloadEnd(const QString &betNews);
    void startDownloadAndPoll();
    void releaseWorkers();
    void historyRead();

    // Event handlers, named after their component and event.
    void FormCreate(QObject *sender);
    void FormClose(QObject *sender, QCloseEvent *action);
    void Timer2Timer(QObject *sender);
    void Button1DblClick(QObject *sender);
    void luckyExecute(QObject *sender);
    void Button_topClick(QObject *sender);
    void Button_topMouseEnter(QObject *sender);
    void TabControl1Change(QObject *sender);
    void Image1DblClick(QObject *sender);
    void Button8Click(QObject *sender);

    MainWindowLinks m_links;
    std::shared_ptr<WorkerMessageBridge> m_workerMessages;
    bool m_closed = false;
    bool m_desktopIconQueued = false;

    // The history list: created by FormCreate, replaced at every fill of the
    // table, freed by FormClose.
    std::unique_ptr<QStringList> m_historyList;

    // Reads ssq.dat for a fill off the UI thread. m_pollStarts counts the
    // starts of the poll, so that a fill knows whether an update command came
    // while the file was read.
    HistoryReader *m_historyReader = nullptr;
    int m_pollStarts = 0;
    int m_pollStartsAtRead = 0;

    QImage m_background; // the size of the window

    ssq::PickPage *m_pickPage = nullptr;
    ssq::HistoryPage *m_historyPage = nullptr;
    ssq::HelpPage *m_helpPage = nullptr;
    ssq::Panel *m_openedPanel = nullptr;
    ssq::ChartPanel *m_chartPanel = nullptr;
    ssq::TrendPanel *m_trendPanel = nullptr;
    ssq::ChancePanel *m_chancePanel = nullptr;
    QAction *m_showChance = nullptr;
    QToolButton *m_menuButton = nullptr;
    Note *m_note = nullptr;
    ProgressRing *m_progressRing = nullptr;
    QTimer *m_progressTimer = nullptr;
    QAction *m_copyBet = nullptr;
    MyNumbers *m_myNumbers = nullptr;

    TopBar *Layout_top = nullptr;
    QWidget *Label1 = nullptr;
    WindowIcon *Image1 = nullptr;
    PictureButton *Button_top = nullptr;
    QTabWidget *TabControl1 = nullptr;
    FlowGrid *GridLayout1 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QWidget *Layout1 = nullptr;
    PictureButton *Button8 = nullptr;
    QTimer *Timer2 = nullptr;
    ImageList *ImageList1 = nullptr;
    QObject *ActionList1 = nullptr;
    QAction *lucky = nullptr;
};

} // namespace ssq

#include "main.h"

#include "chartpanel.h"
#include "controls.h"
#include "handlerguard.h"
#include "helppage.h"
#include "historypage.h"
#include "mynumbers.h"
#include "mynumberspanel.h"
#include "note.h"
#include "panel.h"
#include "pickpage.h"
#include "progressring.h"
#include "qrcode.h"
#include "windowcaption.h"
#include "workermessagebridge.h"

#include "history/historyfile.h"
#include "history/historyreader.h"
#include "history/keptbets.h"
#include "picker/betexplain.h"
#include "picker/generator.h"
#include "ssq_config.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <chrono>

namespace ssq {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kTopBarHeight = 50;
constexpr int kTopButtonSide = 50;
constexpr int kTopButtonRightGap = 10;
constexpr int kIconSide = 40;
constexpr int kIconLeftGap = 10;
constexpr int kPollIntervalMs = 1000;
// How often the update button's ring and tooltip follow a running download.
constexpr int kProgressIntervalMs = 100;
constexpr int kExitWaitMs = 5000;

// The download-finished counter. It belongs to the program rather than to the
// window: a worker that ends while the window is going away still raises it.
QAtomicInt s_downloadFinished;

void showMessageBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, windowCaption(), text, QMessageBox::Ok, parent);
    box.exec();
}

QString loadStyleSheet()
{
    QFile file(QStringLiteral(":/style.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A random source seeded from the clock, afresh for every bet.
QRandomGenerator clockSeededRandom()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    const quint32 seed[2] = { quint32(ticks), quint32(ticks >> 32) };
    return QRandomGenerator(std::begin(seed), std::end(seed));
}

} // namespace

QUrl builtInDownloadPage()
{
    return QUrl(QStringLiteral(SSQ_DOWNLOAD_SITE "/soft/?40239"));
}

MainWindowLinks MainWindowLinks::defaults()
{
    MainWindowLinks links;
    links.resultsSite = QStringLiteral(SSQ_RESULTS_SITE);
    links.downloadPage = builtInDownloadPage();
    links.showMessage = &showMessageBox;
    links.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    links.startDownload = &get_ssq::start;
    links.stopDownload = &get_ssq::shutdown;
    return links;
}

QStringList TQuenzo_Main::helpLines()
{
    return ssq::HelpPage::helpLines();
}

TQuenzo_Main::TQuenzo_Main(MainWindowLinks links, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_links(std::move(links))
    , m_workerMessages(WorkerMessageBridge::create(
          this, [this](QWidget *, const QString &text) { showMessage(text); }))
{
    buildWindow();
    buildCommands();
    connectHandlers();

    // The poll runs from the moment the window exists.
    Timer2->start();

    FormCreate(this);
}

TQuenzo_Main::~TQuenzo_Main()
{
    releaseWorkers();
}

void TQuenzo_Main::buildWindow()
{
    setObjectName(QStringLiteral("Quenzo_Main"));
    // Before any control exists: each control is styled once, as it is
    // made, rather than made plain and then styled again.
    setStyleSheet(loadStyleSheet());
    setWindowTitle(windowCaption());
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kWindowWidth, kWindowHeight);
    // Built into the program at 1x; at 2x the raw twin of background@2x.png,
    // which decodes faster than the PNG (resources/).
    m_background = loadPictureImage(QStringLiteral(":/background.ppm"));

    ImageList1 = new ImageList(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    ImageList1->add(
        QStringLiteral("ball_red"), loadPicture(QStringLiteral(":/ball_red.png")), QSize(100, 100));
    ImageList1->add(
        QStringLiteral("ball_blue"), loadPicture(QStringLiteral(":/ball_blue.png")), QSize(100, 100));
    ImageList1->add(QStringLiteral("update"), loadPicture(QStringLiteral(":/update.png")), QSize(48, 48));
    ImageList1->add(QStringLiteral("url"),
        makeQrCodePicture(m_links.downloadPage.toString(QUrl::FullyEncoded), 300, devicePixelRatio()),
        QSize(300, 300));

    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    lucky = new QAction(QStringLiteral("lucky"), ActionList1);
    lucky->setObjectName(QStringLiteral("lucky"));

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kPollIntervalMs);
    m_historyReader = new HistoryReader(this);

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);

    buildTopBar();
    frame->addWidget(Layout_top);

    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setTabPosition(QTabWidget::South);
    TabControl1->setUsesScrollButtons(false);
    TabControl1->setElideMode(Qt::ElideNone);
    TabControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    TabControl1->tabBar()->setDrawBase(false);
    frame->addWidget(TabControl1, 1);

    buildPages();

    // Centred on the desktop, but never with the top bar, the only handle of
    // the frameless window, above the top of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        const int left = desktop.left() + (desktop.width() - width()) / 2;
        const int top = std::max(desktop.top(), desktop.top() + (desktop.height() - height()) / 2);
        move(left, top);
    }
}

void TQuenzo_Main::buildTopBar()
{
    Layout_top = new TopBar(this);
    Layout_top->setObjectName(QStringLiteral("Layout_top"));
    Layout_top->setFixedHeight(kTopBarHeight);

    auto *title = new QLabel(QStringLiteral("Quenzo-双色球"), Layout_top);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    title->setAttribute(Qt::WA_TransparentForMouseEvents); // drags go to the bar
    title->setGeometry(0, 0, kWindowWidth, kTopBarHeight);
    Label1 = title;

    Image1 = new WindowIcon(Layout_top);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kIconLeftGap, (kTopBarHeight - kIconSide) / 2, kIconSide, kIconSide);
    Image1->setScaledContents(true);
    Image1->setPixmap(loadPicture(QStringLiteral(":/icon.png")));
    Image1->setCursor(Qt::PointingHandCursor);

    Button_top = new PictureButton(Layout_top);
    Button_top->setObjectName(QStringLiteral("Button_top"));
    Button_top->setGeometry(
        kWindowWidth - kTopButtonRightGap - kTopButtonSide, 0, kTopButtonSide, kTopButtonSide);
    Button_top->setAccessibleName(QStringLiteral("更新开奖历史"));
    Button_top->setFocusPolicy(Qt::NoFocus);
    Image1->setAccessibleName(QStringLiteral("关闭（双击）"));

    m_progressRing = new ProgressRing(Layout_top);
    m_progressRing->setGeometry(Button_top->geometry());
    m_progressRing->hide();
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(kProgressIntervalMs);
}

void TQuenzo_Main::buildPages()
{
    m_pickPage = new ssq::PickPage(
        ImageList1->picture(QStringLiteral("ball_red")), ImageList1->picture(QStringLiteral("ball_blue")));
    GridLayout1 = m_pickPage->grid();
    TabControl1->addTab(m_pickPage, QStringLiteral("选号"));

    m_historyPage = new ssq::HistoryPage;
    StringGrid1 = m_historyPage->table();
    TabControl1->addTab(m_historyPage, QStringLiteral("开奖历史"));

    m_helpPage = new ssq::HelpPage(ImageList1->picture(QStringLiteral("url")));
    Memo1 = m_helpPage->memo();
    Layout1 = m_helpPage->downloadStrip();
    Button8 = m_helpPage->downloadButton();
    TabControl1->addTab(m_helpPage, QStringLiteral("帮助"));
}

QAction *TQuenzo_Main::addCommand(CommandPlace place, const QString &objectName, const QString &text,
    const QList<QKeySequence> &keys, std::function<void()> handler)
{
    auto *action = new QAction(text, this);
    action->setObjectName(objectName);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // A context menu shows each entry with its keys.
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { runHandler(handler); });
    switch (place) {
    case CommandPlace::Window:
        addAction(action);
        break;
    case CommandPlace::PickPageMenu:
        m_pickPage->addAction(action);
        break;
    case CommandPlace::HistoryPageMenu:
        m_historyPage->addAction(action);
        break;
    }
    return action;
}

void TQuenzo_Main::buildCommands()
{
    addCommand(CommandPlace::PickPageMenu, QStringLiteral("pickBet"), QStringLiteral("选一注号码"),
        { QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) },
        [this] { lucky->trigger(); });
    m_copyBet = addCommand(CommandPlace::PickPageMenu, QStringLiteral("copyBet"),
        QStringLiteral("复制这注号码"), { QKeySequence(QKeySequence::Copy) },
        [this] { QGuiApplication::clipboard()->setText(m_pickPage->betText()); });
    m_copyBet->setEnabled(false);
    addCommand(CommandPlace::HistoryPageMenu, QStringLiteral("copyDraws"), QStringLiteral("复制"),
        { QKeySequence(QKeySequence::Copy) }, [this] {
            const QString text = m_historyPage->copyText();
            if (!text.isEmpty())
                QGuiApplication::clipboard()->setText(text);
        });
    addCommand(CommandPlace::Window, QStringLiteral("updateHistory"), QStringLiteral("更新开奖历史"),
        { QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R) },
        [this] { Button_topClick(Button_top); });
    addCommand(CommandPlace::PickPageMenu, QStringLiteral("showChart"), QStringLiteral("冷热分布"),
        { QKeySequence(Qt::CTRL | Qt::Key_H) }, [this] {
            // Built on first use: the window's first paint never pays for it.
            if (!m_chartPanel)
                m_chartPanel = new ssq::ChartPanel(m_historyPage);
            openPanel(m_chartPanel);
        });
    const int pageKeys[] = { Qt::Key_1, Qt::Key_2, Qt::Key_3 };
    for (int page = 0; page < TabControl1->count(); ++page) {
        addCommand(CommandPlace::Window, QStringLiteral("showPage%1").arg(page + 1),
            TabControl1->tabText(page), { QKeySequence(Qt::CTRL | pageKeys[page]) }, [this, page] {
                if (m_openedPanel)
                    m_openedPanel->hide();
                TabControl1->setCurrentIndex(page);
            });
    }
    addCommand(CommandPlace::Window, QStringLiteral("closeWindow"), QStringLiteral("关闭"),
        { QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q) },
        [this] { Image1DblClick(Image1); });

    m_myNumbers = new MyNumbers(m_pickPage, keptBetsFilePath(), this);
    connect(m_myNumbers, &MyNumbers::noteRequested, this, &TQuenzo_Main::showNote);
    connect(m_myNumbers, &MyNumbers::panelRequested, this, &TQuenzo_Main::openPanel);
    connect(m_myNumbers, &MyNumbers::messageRequested, this,
        [this](const QString &text) { showMessage(text); });
    addCommand(CommandPlace::PickPageMenu, QStringLiteral("keepBet"), QStringLiteral("记下这注"),
        { QKeySequence(Qt::CTRL | Qt::Key_S) }, [this] {
            if (m_historyList)
                m_myNumbers->keepBet(*m_historyList);
        });
    addCommand(CommandPlace::PickPageMenu, QStringLiteral("myNumbers"), QStringLiteral("我的号码"),
        { QKeySequence(Qt::CTRL | Qt::Key_M) }, [this] {
            if (m_historyList)
                openPanel(m_myNumbers->preparePanel(*m_historyList));
        });
}

QRect TQuenzo_Main::pageArea() const
{
    const QWidget *page = TabControl1->currentWidget();
    return QRect(page->mapTo(this, QPoint(0, 0)), page->size());
}

void TQuenzo_Main::openPanel(ssq::Panel *panel)
{
    if (m_openedPanel && m_openedPanel != panel)
        m_openedPanel->hide();
    if (panel->parentWidget() != this) {
        panel->setParent(this);
        panel->setBackground(m_background);
        connect(panel, &Panel::closed, this, [this, panel] { panelClosed(panel); });
    }
    m_openedPanel = panel;
    TabControl1->currentWidget()->setEnabled(false);
    panel->open(pageArea());
}

void TQuenzo_Main::panelClosed(ssq::Panel *panel)
{
    if (m_openedPanel != panel)
        return;
    m_openedPanel = nullptr;
    for (int page = 0; page < TabControl1->count(); ++page)
        TabControl1->widget(page)->setEnabled(true);
}

void TQuenzo_Main::showNote(const QString &text)
{
    // Made when first needed: the window's first paint does not wait for it.
    if (!m_note)
        m_note = new Note(this);
    m_note->showText(text, pageArea());
}

void TQuenzo_Main::connectHandlers()
{
    // Every handler runs inside the handler guard, so that an exception never
    // unwinds through Qt's frames.
    connect(Timer2, &QTimer::timeout, this, [this] { runHandler([this] { Timer2Timer(Timer2); }); });
    connect(
        m_historyReader, &HistoryReader::finished, this, [this] { runHandler([this] { historyRead(); }); });
    connect(lucky, &QAction::triggered, this, [this] { runHandler([this] { luckyExecute(lucky); }); });
    for (PictureButton *ball : m_pickPage->balls()) {
        connect(ball, &PictureButton::doubleClicked, this,
            [this, ball] { runHandler([this, ball] { Button1DblClick(ball); }); });
    }
    connect(Button_top, &QPushButton::clicked, this,
        [this] { runHandler([this] { Button_topClick(Button_top); }); });
    connect(Button_top, &PictureButton::entered, this,
        [this] { runHandler([this] { Button_topMouseEnter(Button_top); }); });
    connect(TabControl1, &QTabWidget::currentChanged, this, [this] {
        runHandler([this] {
            if (m_openedPanel)
                m_openedPanel->hide();
            TabControl1Change(TabControl1);
        });
    });
    connect(
        Image1, &WindowIcon::doubleClicked, this, [this] { runHandler([this] { Image1DblClick(Image1); }); });
    connect(Button8, &QPushButton::clicked, this, [this] { runHandler([this] { Button8Click(Button8); }); });
    connect(m_progressTimer, &QTimer::timeout, this, [this] { runHandler([this] { followDownload(); }); });
}

void TQuenzo_Main::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0x00, 0x75, 0xA9));
    else
        painter.drawImage(QPoint(0, 0), m_background);
    // Only the task bar shows the icon, and its four sizes take longer to
    // decode than the rest of the pictures: the window comes first.
    if (!m_desktopIconQueued) {
        m_desktopIconQueued = true;
        QTimer::singleShot(0, this, &TQuenzo_Main::setDesktopIcon);
    }
}

// Once, after the first paint or before the first message box, whichever
// comes first: a box takes its icon from the window.
void TQuenzo_Main::setDesktopIcon()
{
    if (!testAttribute(Qt::WA_SetWindowIcon))
        setWindowIcon(desktopIcon());
}

void TQuenzo_Main::showMessage(const QString &text)
{
    setDesktopIcon();
    m_links.showMessage(this, text);
}

void TQuenzo_Main::closeEvent(QCloseEvent *event)
{
    runHandler([this, event] { FormClose(this, event); });
    QWidget::closeEvent(event);
}

DownloadSettings TQuenzo_Main::downloadSettings() const
{
    DownloadSettings settings;
    settings.finished = &s_downloadFinished;
    settings.site = m_links.resultsSite;
    settings.tellUser = m_workerMessages->tellUser();
    settings.progress = m_workerMessages->progress();
    return settings;
}

QString TQuenzo_Main::progressText() const
{
    const DownloadProgress *progress = m_workerMessages->progress();
    return updateProgressText(progress->pagesDone.loadAcquire(), progress->pagesTotal.loadAcquire());
}

// While the poll waits for a run, the update button's ring turns and its
// tooltip names the page being read; the worker only writes the progress.
void TQuenzo_Main::followDownload()
{
    if (!Timer2->isActive()) {
        m_progressTimer->stop();
        m_progressRing->hide();
        Button_top->setToolTip(QString());
        return;
    }
    const DownloadProgress *progress = m_workerMessages->progress();
    const int total = progress->pagesTotal.loadAcquire();
    m_progressRing->setShare(total > 0 ? double(progress->pagesDone.loadAcquire()) / total : -1);
    m_progressRing->advance();
    m_progressRing->show();
    Button_top->setToolTip(progressText());
}

// After the poll has filled the table at the end of a run that wrote the
// file: a note with what it added. A failed run has told the user already.
// One note for the end of a run and for the kept bets whose draw it brought
// in, so that neither hides the other.
void TQuenzo_Main::noteDownloadEnd(const QString &betNews)
{
    DownloadProgress *progress = m_workerMessages->progress();
    QStringList lines;
    if (progress->succeeded.fetchAndStoreAcquire(0)) {
        lines.append(updateDoneText(progress->added.loadAcquire(),
            m_historyPage->columnTexts(ssq::HistoryPage::IssueColumn).value(0),
            m_historyPage->columnTexts(ssq::HistoryPage::DateColumn).value(0)));
    }
    if (!betNews.isEmpty())
        lines.append(betNews);
    if (!lines.isEmpty())
        showNote(lines.join(u'\n'));
}

// Starts a download run: the start sets the counter to 0 and starts the
// worker. Only one run writes the history file at a time, so a request while
// a run is going is dropped, counter untouched: the poll then shows the result
// of the run that is going.
void TQuenzo_Main::startDownloadAndPoll()
{
    ++m_pollStarts;
    const bool started = m_links.startDownload(downloadSettings());
    if (!Timer2->isActive())
        Timer2->start();
    // The ring shows from the first tick on, after the window's first paint.
    if (!m_progressTimer->isActive())
        m_progressTimer->start();
    if (!started) {
        // Tells the user at once why nothing new starts.
        QToolTip::showText(
            Button_top->mapToGlobal(QPoint(0, Button_top->height())), progressText(), Button_top);
    }
}

void TQuenzo_Main::releaseWorkers()
{
    if (m_closed)
        return;
    m_closed = true;
    m_workerMessages->close();
    Timer2->stop();
    m_progressTimer->stop();
    // A run that is going is aborted before it writes, so ssq.dat is never
    // left half-written, and it is over before the program's objects go.
    m_links.stopDownload(kExitWaitMs);
}

void TQuenzo_Main::FormCreate(QObject *sender)
{
    Q_UNUSED(sender);
    QDir().mkpath(dataFolderPath());
    m_historyPage->fitRedColumn(width());
    if (TabControl1->currentIndex() == PickPage)
        TabControl1Change(TabControl1);
    else
        TabControl1->setCurrentIndex(PickPage);
    s_downloadFinished.storeRelease(0);
    m_historyList = std::make_unique<QStringList>();
    startDownloadAndPoll();
}

void TQuenzo_Main::FormClose(QObject *sender, QCloseEvent *action)
{
    Q_UNUSED(sender);
    Q_UNUSED(action);
    m_historyList.reset();
    releaseWorkers();
}

// Once a download has ended, reads ssq.dat for a fill of the table. The file
// is read off the UI thread, so that a large history never freezes the
// window; the fill follows when the read ends (historyRead). Ticks while it
// reads do nothing.
void TQuenzo_Main::Timer2Timer(QObject *sender)
{
    Q_UNUSED(sender);
    if (!m_historyList || s_downloadFinished.loadAcquire() <= 0 || m_historyReader->isReading())
        return;
    m_pollStartsAtRead = m_pollStarts;
    m_historyReader->start(historyFilePath());
}

// Shows the newest draws of the file just read, newest first, and stops
// polling. An update command that came while the file was read has started
// the poll again, for its own run: then the poll goes on.
void TQuenzo_Main::historyRead()
{
    if (!m_historyList)
        return; // the window has closed
    const bool pollRestarted = m_pollStarts != m_pollStartsAtRead;
    const auto stopPolling = [this, pollRestarted] {
        if (!pollRestarted)
            Timer2->stop();
    };

    HistoryText history;
    try {
        history = m_historyReader->takeResult();
    } catch (const HistoryError &) {
        // Typically a first start whose download failed: no file yet. The
        // worker has told the user already; the table keeps what it shows.
        stopPolling();
        return;
    }

    *m_historyList = std::move(history.lines);
    m_historyPage->showDraws(*m_historyList);
    stopPolling();
    followDownload();
    if (m_workerMessages->progress()->succeeded.loadAcquire())
        m_myNumbers->historyConfirmed();
    noteDownloadEnd(m_myNumbers->historyFilled(*m_historyList));
}

void TQuenzo_Main::Button1DblClick(QObject *sender)
{
    Q_UNUSED(sender);
    lucky->trigger();
}

// Makes one bet from the history table and the history list and shows it in
// the ball buttons. Without a bet the buttons keep their texts and the user
// is told why.
void TQuenzo_Main::luckyExecute(QObject *sender)
{
    Q_UNUSED(sender);
    if (!m_historyList)
        return;
    QRandomGenerator random = clockSeededRandom();
    const BetOutcome outcome = generateBet(m_historyPage->columnTexts(ssq::HistoryPage::RedColumn),
        m_historyPage->columnTexts(ssq::HistoryPage::BlueColumn), *m_historyList, random);
    if (!outcome.bet) {
        showMessage(outcome.reason);
        return;
    }
    m_pickPage->showBet(*outcome.bet, outcome.grounds);
    m_copyBet->setEnabled(true);
}

// The update command, on every page.
void TQuenzo_Main::Button_topClick(QObject *sender)
{
    Q_UNUSED(sender);
    startDownloadAndPoll();
}

void TQuenzo_Main::Button_topMouseEnter(QObject *sender)
{
    Q_UNUSED(sender);
    Button_top->setCursor(Button_top->hasPicture() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TQuenzo_Main::TabControl1Change(QObject *sender)
{
    Q_UNUSED(sender);
    if (TabControl1->currentIndex() == HistoryPage)
        Button_top->setPicture(ImageList1->picture(QStringLiteral("update")));
    else
        Button_top->setPicture(QPixmap());
}

void TQuenzo_Main::Image1DblClick(QObject *sender)
{
    Q_UNUSED(sender);
    close();
}

void TQuenzo_Main::Button8Click(QObject *sender)
{
    Q_UNUSED(sender);
    m_links.openUrl(m_links.downloadPage);
}

} // namespace ssq

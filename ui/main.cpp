#include "main.h"

#include "controls.h"
#include "qrcode.h"

#include "history/historyfile.h"
#include "picker/generator.h"
#include "ssq_config.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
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
constexpr int kBallSide = 115;
constexpr int kBallCount = 7;
constexpr int kRedBallCount = 6;
constexpr int kTableMaxRows = 100;
constexpr int kTableInitialRows = 30;
constexpr int kTableRowHeight = 28;
constexpr int kTableHeaderHeight = 30;
constexpr int kRedColumnMargin = 265; // the other three columns and a little air
constexpr int kPollIntervalMs = 1000;
constexpr int kDownloadButtonSide = 250;
constexpr int kDownloadCaptionHeight = 25;
constexpr int kExitWaitMs = 5000;

enum Column { IssueColumn = 0, DateColumn = 1, RedColumn = 2, BlueColumn = 3 };

// The download-finished counter. It belongs to the program rather than to the
// window: a worker that ends while the window is going away still raises it.
QAtomicInt s_downloadFinished;

const QString kWindowCaption = QStringLiteral("Quenzo 双色球");

void showMessageBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kWindowCaption, text, QMessageBox::Ok, parent);
    box.exec();
}

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget *table, int row, int column, const QString &text)
{
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, column, item);
    }
    item->setText(text);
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

struct TQuenzo_Main::WorkerLink {
    // Set on the UI thread when the window closes; read by workers.
    QAtomicInt closing;
    // Touched on the UI thread only.
    QPointer<TQuenzo_Main> window;
    std::function<void(QWidget *, const QString &)> showMessage;
};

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
    return {
        QStringLiteral("软件名称："),
        QStringLiteral("Quenzo-双色球 "),
        QString(),
        QStringLiteral("使用方法： "),
        QStringLiteral("本软件简单易用，在选号页面双击红球或蓝球即可得到一注号码。 "),
        QString(),
        QStringLiteral("算号方式： "),
        QStringLiteral("1.取30期开奖记录，计算热、温、冷码。 "),
        QStringLiteral("2.将热、温、冷码按照（2~4）：（2~4）：（0~2）组合。 "),
        QStringLiteral("3.过滤并选择其中一注号码。 "),
        QString(),
        QStringLiteral("过滤项目： "),
        QStringLiteral("和值、奇偶、012路、连号、位差、头数、尾数、重号、历史。 "),
        QString(),
        QStringLiteral("现版本：Windows版本2.0"),
        QStringLiteral("1.界面优化，与安卓2.1版基本一致。"),
    };
}

TQuenzo_Main::TQuenzo_Main(MainWindowLinks links, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_links(std::move(links))
    , m_workerLink(std::make_shared<WorkerLink>())
{
    m_workerLink->window = this;
    m_workerLink->showMessage = m_links.showMessage;

    buildWindow();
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
    setWindowTitle(kWindowCaption);
    setWindowIcon(desktopIcon());
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kWindowWidth, kWindowHeight);
    m_background = loadPicture(QStringLiteral(":/background.png"));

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

    const struct {
        const char16_t *name;
        QString caption;
        void (TQuenzo_Main::*build)(QWidget *);
    } pages[] = {
        { u"PickPage", QStringLiteral("选号"), &TQuenzo_Main::buildPickPage },
        { u"HistoryPage", QStringLiteral("开奖历史"), &TQuenzo_Main::buildHistoryPage },
        { u"HelpPage", QStringLiteral("帮助"), &TQuenzo_Main::buildHelpPage },
    };
    for (const auto &page : pages) {
        auto *widget = new QWidget;
        widget->setObjectName(QString::fromUtf16(page.name));
        (this->*page.build)(widget);
        TabControl1->addTab(widget, page.caption);
    }

    setStyleSheet(loadStyleSheet());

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
}

void TQuenzo_Main::buildPickPage(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    GridLayout1 = new FlowGrid(QSize(kBallSide, kBallSide));
    GridLayout1->setObjectName(QStringLiteral("GridLayout1"));
    GridLayout1->setFixedSize(kBallSide, kBallSide * kBallCount);
    layout->addWidget(GridLayout1, 0, 0, Qt::AlignCenter);

    const QPixmap red = ImageList1->picture(QStringLiteral("ball_red"));
    const QPixmap blue = ImageList1->picture(QStringLiteral("ball_blue"));
    for (int i = 0; i < kBallCount; ++i) {
        auto *ball = new PictureButton;
        ball->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        ball->setPicture(i < kRedBallCount ? red : blue);
        ball->setCursor(Qt::PointingHandCursor);
        GridLayout1->addItem(ball);
    }
}

void TQuenzo_Main::buildHistoryPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    StringGrid1 = new QTableWidget(kTableInitialRows, 4);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({ QStringLiteral("期数"), QStringLiteral("开奖日期"),
        QStringLiteral("红球"), QStringLiteral("蓝球") });
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setShowGrid(false); // the style draws the row lines only
    StringGrid1->setAlternatingRowColors(false);
    StringGrid1->setWordWrap(false);
    StringGrid1->setCornerButtonEnabled(false);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *header = StringGrid1->horizontalHeader();
    header->setFixedHeight(kTableHeaderHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(false);
    StringGrid1->setColumnWidth(IssueColumn, 80);
    StringGrid1->setColumnWidth(DateColumn, 100);
    StringGrid1->setColumnWidth(BlueColumn, 80);

    QHeaderView *rows = StringGrid1->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(kTableRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(kTableRowHeight);

    for (int row = 0; row < kTableInitialRows; ++row) {
        for (int column = 0; column < StringGrid1->columnCount(); ++column)
            setCellText(StringGrid1, row, column, QString());
    }
    layout->addWidget(StringGrid1);
}

void TQuenzo_Main::buildHelpPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *textArea = new QVBoxLayout;
    textArea->setContentsMargins(10, 20, 10, 10);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(helpLines().join(u'\n'));
    textArea->addWidget(Memo1);
    layout->addLayout(textArea, 1);

    Layout1 = new QWidget;
    Layout1->setObjectName(QStringLiteral("Layout1"));
    Layout1->setFixedHeight(kDownloadButtonSide);
    layout->addWidget(Layout1);

    auto *buttonArea = new QGridLayout(Layout1);
    buttonArea->setContentsMargins(0, 0, 0, 0);
    Button8 = new PictureButton;
    Button8->setObjectName(QStringLiteral("Button8"));
    Button8->setFixedSize(kDownloadButtonSide, kDownloadButtonSide);
    Button8->setCaptionStrip(kDownloadCaptionHeight);
    Button8->setPicture(ImageList1->picture(QStringLiteral("url")));
    Button8->setText(QStringLiteral("点击检查更新或扫码下载安卓版本"));
    buttonArea->addWidget(Button8, 0, 0, Qt::AlignCenter);
}

void TQuenzo_Main::connectHandlers()
{
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(Timer2); });
    connect(lucky, &QAction::triggered, this, [this] { luckyExecute(lucky); });
    for (QObject *child : GridLayout1->children()) {
        if (auto *ball = qobject_cast<PictureButton *>(child))
            connect(ball, &PictureButton::doubleClicked, this, [this, ball] { Button1DblClick(ball); });
    }
    connect(Button_top, &QPushButton::clicked, this, [this] { Button_topClick(Button_top); });
    connect(Button_top, &PictureButton::entered, this, [this] { Button_topMouseEnter(Button_top); });
    connect(TabControl1, &QTabWidget::currentChanged, this, [this] { TabControl1Change(TabControl1); });
    connect(Image1, &WindowIcon::doubleClicked, this, [this] { Image1DblClick(Image1); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(Button8); });
}

void TQuenzo_Main::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0x00, 0x75, 0xA9));
    else
        painter.drawTiledPixmap(rect(), m_background);
}

void TQuenzo_Main::closeEvent(QCloseEvent *event)
{
    FormClose(this, event);
    QWidget::closeEvent(event);
}

DownloadSettings TQuenzo_Main::downloadSettings() const
{
    DownloadSettings settings;
    settings.finished = &s_downloadFinished;
    settings.site = m_links.resultsSite;
    // Called on the worker's thread. The message goes to the UI thread as a
    // queued call; the worker waits for it in short slices so that it never
    // hangs on a window that is closing and will not show it any more.
    settings.tellUser = [link = m_workerLink](const QString &text) {
        if (link->closing.loadAcquire())
            return;
        auto dismissed = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [link, text, dismissed] {
                // Released however the box ends, even by an exception.
                const auto release = qScopeGuard([&dismissed] { dismissed->release(); });
                if (!link->closing.loadAcquire() && link->window)
                    link->showMessage(link->window, text);
            },
            Qt::QueuedConnection);
        while (!dismissed->tryAcquire(1, 100)) {
            if (link->closing.loadAcquire())
                return;
        }
    };
    return settings;
}

// Starts a download run: the start sets the counter to 0 and starts the
// worker. Only one run writes the history file at a time, so a request while
// a run is going is dropped, counter untouched: the poll then shows the result
// of the run that is going.
void TQuenzo_Main::startDownloadAndPoll()
{
    m_links.startDownload(downloadSettings());
    if (!Timer2->isActive())
        Timer2->start();
}

void TQuenzo_Main::releaseWorkers()
{
    if (m_closed)
        return;
    m_closed = true;
    m_workerLink->closing.storeRelease(1);
    Timer2->stop();
    // A run that is going is aborted before it writes, so ssq.dat is never
    // left half-written, and it is over before the program's objects go.
    m_links.stopDownload(kExitWaitMs);
}

void TQuenzo_Main::FormCreate(QObject *sender)
{
    Q_UNUSED(sender);
    QDir().mkpath(dataFolderPath());
    StringGrid1->setColumnWidth(RedColumn, width() - kRedColumnMargin);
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

// Once a download has ended, shows the newest draws of ssq.dat, newest first,
// and stops polling.
void TQuenzo_Main::Timer2Timer(QObject *sender)
{
    Q_UNUSED(sender);
    if (!m_historyList || s_downloadFinished.loadAcquire() <= 0)
        return;

    HistoryText history;
    try {
        history = loadHistory(historyFilePath());
    } catch (const HistoryError &) {
        // Typically a first start whose download failed: no file yet. The
        // worker has told the user already; the table keeps what it shows.
        Timer2->stop();
        return;
    }

    *m_historyList = std::move(history.lines);
    const QStringList &lines = *m_historyList;
    const int count = int(lines.size());
    const int rowCount = std::min(count, kTableMaxRows);
    StringGrid1->setRowCount(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        const DrawColumns columns = splitDrawLine(lines.at(count - 1 - row));
        setCellText(StringGrid1, row, IssueColumn, columns.issue);
        setCellText(StringGrid1, row, DateColumn, columns.date);
        setCellText(StringGrid1, row, RedColumn, columns.reds);
        setCellText(StringGrid1, row, BlueColumn, columns.blue);
    }
    Timer2->stop();
}

void TQuenzo_Main::Button1DblClick(QObject *sender)
{
    Q_UNUSED(sender);
    lucky->trigger();
}

// Makes one bet from the history table and the history list and shows it in
// the ball buttons: the reds in children 0 to 5 of GridLayout1, the blue in
// child 6. Without a bet the buttons keep their texts and the user is told
// why.
void TQuenzo_Main::luckyExecute(QObject *sender)
{
    Q_UNUSED(sender);
    if (!m_historyList)
        return;
    QStringList reds;
    QStringList blues;
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        reds.append(cellText(StringGrid1, row, RedColumn));
        blues.append(cellText(StringGrid1, row, BlueColumn));
    }
    QRandomGenerator random = clockSeededRandom();
    const BetOutcome outcome = generateBet(reds, blues, *m_historyList, random);
    if (!outcome.bet) {
        m_links.showMessage(this, outcome.reason);
        return;
    }
    const QObjectList balls = GridLayout1->children();
    for (int i = 0; i < kRedBallCount; ++i)
        qobject_cast<QAbstractButton *>(balls.at(i))->setText(outcome.bet->reds.at(i));
    qobject_cast<QAbstractButton *>(balls.at(kRedBallCount))->setText(outcome.bet->blue);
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

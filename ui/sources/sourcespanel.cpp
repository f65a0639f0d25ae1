#include "ui/sources/sourcespanel.h"

#include "ui/sources/sourcerow.h"
#include "ui/widgets/panelbutton.h"

#include "history/sourcesettings.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace ssq {

namespace {

constexpr int kMargin = 20;


} // namespace

SourcesPanel::SourcesPanel(SourceSettings *settings, Links links, QWidget *parent)
    : Panel(QStringLiteral("SourcesPanel"), QStringLiteral("数据来源"), parent)
    , m_settings(settings)
    , m_links(std::move(links))
{
    setAccessibleDescription(
        QStringLiteral("更新开奖历史时按顺序尝试的来源：开关、顺序、检查，以及添加网址"));
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin);
    layout->setSpacing(10);

    layout->addWidget(makePanelLabel(QStringLiteral("SourcesIntro"),
        QStringLiteral("更新开奖历史时，按下面的顺序尝试开启的来源，直到有一个成功且开奖历史已赶上最新一期。")));

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("SourcesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes to the rows' controls, and the area scrolls to show them.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("SourcesList"));
    m_rowsLayout = new QVBoxLayout(list);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    m_add = panelButton(QStringLiteral("SourcesAdd"), QStringLiteral("添加网址…"),
        QStringLiteral("输入开奖数据文件的网址（http 或 https），先读一次，读到开奖号码才保存"));
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(m_add);
    addRow->addStretch(1);
    layout->addLayout(addRow);

    m_addressLine = new QWidget;
    m_addressLine->setObjectName(QStringLiteral("SourcesAddressLine"));
    auto *line = new QHBoxLayout(m_addressLine);
    line->setContentsMargins(0, 0, 0, 0);
    m_addressEdit = new QLineEdit;
    m_addressEdit->setObjectName(QStringLiteral("SourcesAddressEdit"));
    m_addressEdit->setPlaceholderText(QStringLiteral("https://"));
    m_addressEdit->setAccessibleName(QStringLiteral("要添加的网址"));
    m_addressEdit->setAccessibleDescription(QStringLiteral("以 http:// 或 https:// 开头；按回车检查并添加"));
    m_addConfirm = panelButton(QStringLiteral("SourcesAddConfirm"), QStringLiteral("检查并添加"),
        QStringLiteral("读一次这个网址，读到开奖号码就加入数据来源"));
    m_addCancel = panelButton(
        QStringLiteral("SourcesAddCancel"), QStringLiteral("取消"), QStringLiteral("不添加网址"));
    line->addWidget(m_addressEdit, 1);
    line->addWidget(m_addConfirm);
    line->addWidget(m_addCancel);
    m_addressLine->hide();
    layout->addWidget(m_addressLine);

    // It may name a long address, or what a server said of it.
    m_message = new FittingLabel(QStringLiteral("SourcesMessage"), Qt::ElideMiddle);
    layout->addWidget(m_message);

    m_probeWatcher = new QFutureWatcher<SourceProbe>(this);
    connect(m_probeWatcher, &QFutureWatcher<SourceProbe>::finished, this, &SourcesPanel::probeEnded);
    connect(m_add, &QPushButton::clicked, this, &SourcesPanel::openAddressLine);
    connect(m_addCancel, &QPushButton::clicked, this, &SourcesPanel::closeAddressLine);
    connect(m_addConfirm, &QPushButton::clicked, this, &SourcesPanel::probeAddress);
    connect(m_addressEdit, &QLineEdit::returnPressed, this, &SourcesPanel::probeAddress);
    showRows();
}

bool SourcesPanel::isProbing() const
{
    return m_probeWatcher->isRunning();
}

void SourcesPanel::refresh()
{
    m_checking.clear();
    showRows();
}

QString SourcesPanel::checkKey(const DrawSource &source)
{
    return QString::number(int(source.kind)) + u' ' + source.address;
}

// One row a source, in the settings' order; rows are kept and shown anew so
// that the focus stays where it is.
void SourcesPanel::showRows()
{
    const QList<DrawSource> sources = m_settings->sources();
    while (m_rows.size() > sources.size()) {
        // Possibly the row whose button is being handled: gone once it returns.
        SourceRow *row = m_rows.takeLast();
        row->hide();
        m_rowsLayout->removeWidget(row);
        row->deleteLater();
    }
    while (m_rows.size() < sources.size()) {
        auto *row = new SourceRow;
        connect(row, &SourceRow::switched, this, [this, row](bool on) { switchSource(row, on); });
        connect(row, &SourceRow::moveUpRequested, this, [this, row] { moveSource(row, -1); });
        connect(row, &SourceRow::moveDownRequested, this, [this, row] { moveSource(row, 1); });
        connect(row, &SourceRow::checkRequested, this, [this, row] { checkSource(row); });
        connect(row, &SourceRow::removeRequested, this, [this, row] { removeSource(row); });
        m_rowsLayout->insertWidget(int(m_rows.size()), row);
        // At once, not when the layout's queued show comes: Tab passes over
        // a row that is not shown yet.
        row->show();
        m_rows.append(row);
    }
    for (qsizetype i = 0; i < sources.size(); ++i) {
        SourceRow *row = m_rows.at(i);
        row->showSource(sources.at(i), i == 0, i == sources.size() - 1);
        row->setStateText(m_checking.contains(checkKey(sources.at(i)))
                ? QStringLiteral("正在检查……")
                : sourceStateText(m_settings->state(i), QTimeZone::systemTimeZone()));
    }
    // Tab walks the rows from the top, then the adding; rows made later
    // would otherwise come after it.
    QList<QWidget *> order;
    for (SourceRow *row : std::as_const(m_rows))
        order << row->switchBox() << row->upButton() << row->downButton() << row->checkButton()
              << row->removeButton();
    order << m_add << m_addressEdit << m_addConfirm << m_addCancel;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void SourcesPanel::showSaved(const QString &failure)
{
    m_message->setWholeText(failure);
}

// What was done, and below it why it was not saved, when it was not.
void SourcesPanel::showDone(const QString &done, const QString &failure)
{
    m_message->setWholeText(failure.isEmpty() ? done : done + u'\n' + failure);
}

void SourcesPanel::switchSource(SourceRow *row, bool enabled)
{
    const qsizetype index = m_rows.indexOf(row);
    if (index < 0)
        return;
    showSaved(m_settings->setEnabled(index, enabled));
    showRows();
}

// The focus follows the source moved, on the same button while it can go on.
void SourcesPanel::moveSource(SourceRow *row, int step)
{
    const qsizetype from = m_rows.indexOf(row);
    const qsizetype to = from + step;
    if (from < 0 || to < 0 || to >= m_rows.size())
        return;
    showSaved(m_settings->move(from, to));
    showRows();
    SourceRow *moved = m_rows.at(to);
    QPushButton *same = step < 0 ? moved->upButton() : moved->downButton();
    QPushButton *other = step < 0 ? moved->downButton() : moved->upButton();
    (same->isEnabled() ? same : other)->setFocus(Qt::TabFocusReason);
}

void SourcesPanel::checkSource(SourceRow *row)
{
    const qsizetype index = m_rows.indexOf(row);
    if (index < 0)
        return;
    // A switched-off source is checked too: the user asked for this one.
    DrawSource source = m_settings->sources().at(index);
    source.enabled = true;
    const QString refused = m_links.checkNow(source);
    if (!refused.isEmpty()) {
        m_message->setWholeText(QStringLiteral("没有开始检查：%1").arg(refused));
        return;
    }
    m_message->setWholeText({});
    m_checking.insert(checkKey(source));
    showRows();
}

void SourcesPanel::removeSource(SourceRow *row)
{
    const qsizetype index = m_rows.indexOf(row);
    if (index < 0 || m_settings->sources().at(index).kind != DrawSourceKind::PlayerUrl)
        return;
    const QString name = drawSourceName(m_settings->sources().at(index));
    const QString failure = m_settings->remove(index);
    showDone(QStringLiteral("已删除%1").arg(name), failure);
    showRows();
    if (index < m_rows.size())
        m_rows.at(index)->switchBox()->setFocus(Qt::TabFocusReason);
    else
        m_add->setFocus(Qt::TabFocusReason);
}

void SourcesPanel::openAddressLine()
{
    m_add->hide();
    m_addressLine->show();
    m_message->setWholeText({});
    m_addressEdit->setFocus(Qt::TabFocusReason);
}

void SourcesPanel::closeAddressLine()
{
    if (isProbing())
        return;
    m_addressLine->hide();
    m_addressEdit->clear();
    m_add->show();
    m_add->setFocus(Qt::TabFocusReason);
}

// The address is read once on a worker thread; the result comes back to
// this thread through the watcher, and only then are widgets touched.
void SourcesPanel::probeAddress()
{
    if (isProbing())
        return;
    const std::optional<QString> address = playerSourceAddress(m_addressEdit->text());
    if (!address) {
        m_message->setWholeText(playerSourceRefusal(m_addressEdit->text()));
        return;
    }
    const DrawSource source { DrawSourceKind::PlayerUrl, *address, true };
    if (m_settings->indexOf(source) >= 0) {
        m_message->setWholeText(QStringLiteral("这个网址已在数据来源中。"));
        return;
    }
    m_probedAddress = *address;
    m_addressEdit->setReadOnly(true);
    m_addConfirm->setEnabled(false);
    m_addCancel->setEnabled(false);
    m_message->setWholeText(QStringLiteral("正在读取 %1……").arg(*address));
    m_probeWatcher->setFuture(QtConcurrent::run([probe = m_links.probe, source] { return probe(source); }));
}

void SourcesPanel::probeEnded()
{
    SourceProbe found;
    try {
        found = m_probeWatcher->result();
    } catch (...) {
        found.reason = QStringLiteral("读取时出错");
    }
    m_addressEdit->setReadOnly(false);
    m_addConfirm->setEnabled(true);
    m_addCancel->setEnabled(true);
    if (!found.reason.isEmpty() || found.draws <= 0) {
        m_message->setWholeText(
            QStringLiteral("没有添加：%1")
                .arg(found.reason.isEmpty() ? QStringLiteral("没有读到开奖号码") : found.text()));
        m_addressEdit->setFocus(Qt::OtherFocusReason);
        m_addressEdit->selectAll();
        return;
    }
    const bool listed = m_settings->indexOf({ DrawSourceKind::PlayerUrl, m_probedAddress, true }) >= 0;
    const QString failure = listed ? QString() : m_settings->addPlayerUrl(m_probedAddress);
    closeAddressLine();
    showRows();
    showDone(QStringLiteral("已添加：%1").arg(found.text()), failure);
}

} // namespace ssq

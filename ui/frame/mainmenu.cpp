#include "ui/frame/mainmenu.h"

#include <QAction>
#include <QMenu>

namespace ssq {

MainMenu::MainMenu(std::function<QList<QAction *>()> pageActions, QWidget *parent)
    : QToolButton(parent)
    , m_pageActions(std::move(pageActions))
{
    setObjectName(QStringLiteral("MenuButton"));
    setText(QStringLiteral("☰"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("菜单"));
    setAccessibleDescription(QStringLiteral("本页的命令、各面板和窗口命令，附快捷键"));
    setToolTip(QStringLiteral("菜单"));
    setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MainMenu"));
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fill(menu); });
    // An action's keys work wherever a widget that holds it is enabled, and
    // the menu hangs from the top bar, which always is: while the menu held
    // the page's commands, Space and Return would pick a bet from any page
    // and under any panel. It holds them only while it shows; the clear is
    // queued, so that the entry chosen is triggered first.
    connect(menu, &QMenu::aboutToHide, menu, &QMenu::clear, Qt::QueuedConnection);
    setMenu(menu);
}

void MainMenu::addPanelCommand(QAction *action, Command::Place home)
{
    switch (home) {
    case Command::Place::PickPageMenu:
        m_panelActions[0].append(action);
        break;
    case Command::Place::Window:
        m_panelActions[1].append(action);
        break;
    case Command::Place::HistoryPageMenu:
        m_panelActions[2].append(action);
        break;
    }
}

void MainMenu::fill(QMenu *menu)
{
    menu->clear();
    const auto add = [menu](QAction *action) {
        if (action && !menu->actions().contains(action))
            menu->addAction(action);
    };
    for (QAction *action : m_pageActions())
        add(action);
    menu->addSeparator();
    for (const QList<QAction *> &panels : m_panelActions) {
        for (QAction *action : panels)
            add(action);
    }
    menu->addSeparator();
    for (QAction *action : std::as_const(m_windowActions))
        add(action);
}

} // namespace ssq

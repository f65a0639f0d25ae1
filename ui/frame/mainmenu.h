#pragma once

#include "ui/widgets/command.h"

#include <QList>
#include <QToolButton>

#include <functional>

class QAction;
class QMenu;

namespace ssq {

// ☰ in the top bar's free area: the context menu's commands for a mouse user
// who never right-clicks. It lists the page's own commands first, then every
// panel, whichever page shows, then the window's commands, each with its
// keys.
class MainMenu : public QToolButton {
    Q_OBJECT

public:
    // `pageActions` gives the commands of the page that shows.
    MainMenu(std::function<QList<QAction *>()> pageActions, QWidget *parent);

    // A command that opens a panel, listed on every page: the pick page's
    // panels first, then the window's, then the history page's, each in the
    // order they were added. `home` is where the command mainly lives.
    void addPanelCommand(QAction *action, Command::Place home);
    void addWindowCommand(QAction *action) { m_windowActions.append(action); }

private:
    void fill(QMenu *menu);

    std::function<QList<QAction *>()> m_pageActions;
    QList<QAction *> m_panelActions[3]; // by home: the pick page, the window, the history page
    QList<QAction *> m_windowActions;
};

} // namespace ssq

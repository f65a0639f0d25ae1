#pragma once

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

    void addPanelCommand(QAction *action) { m_panelActions.append(action); }
    void addWindowCommand(QAction *action) { m_windowActions.append(action); }

private:
    void fill(QMenu *menu);

    std::function<QList<QAction *>()> m_pageActions;
    QList<QAction *> m_panelActions;
    QList<QAction *> m_windowActions;
};

} // namespace ssq

#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

namespace ssq {

// A command as a feature of the window declares it: its text and keys, where
// it appears and what it does. The window makes a QAction of each, runs it
// inside the handler guard and lists it in the context menus and ☰.
struct Command {
    enum class Place {
        Window, // its keys work on every page
        PickPageMenu, // the pick page's context menu; its keys work there
        HistoryPageMenu, // the history page's
    };
    // ☰ lists a command's page menu while that page shows; a command that
    // opens a panel is listed on every page, in the panels' part (grouped by
    // its first place: the pick page's, the window's, the history page's).
    enum class MenuPart { PageOnly, Panels, Window };

    QString objectName; // names the action for tests: "importDraws"
    QString text; // "导入开奖数据…"
    QList<QKeySequence> keys;
    QList<Place> places; // the first holds the action; the others list it too
    MenuPart menuPart = MenuPart::PageOnly;
    std::function<void()> run;
};

} // namespace ssq

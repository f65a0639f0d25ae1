#pragma once

#include "ui/pick/chartpanel.h"
#include "ui/widgets/command.h"

#include <QList>
#include <QObject>

#include <functional>

class QAbstractItemModel;
class QWidget;

namespace ssq {

class Panel;

// 冷热分布 as the pick page offers it: Ctrl+H, or its context menu. The panel
// is made at its first open, so the window's first paint never pays for it.
class ChartFeature : public QObject {
    Q_OBJECT

public:
    struct Links {
        QWidget *window = nullptr; // the panel's parent
        const QAbstractItemModel *table = nullptr; // the history table, followed for changes
        std::function<ChartPanel::TableColumns()> columns; // its red and blue columns
    };

    ChartFeature(Links links, QObject *parent);

    QList<Command> commands();

signals:
    void panelRequested(ssq::Panel *panel);
    // The panel's 统计检验 button.
    void statisticsRequested();

private:
    Links m_links;
    ChartPanel *m_panel = nullptr;
};

} // namespace ssq

#pragma once

#include "ui/widgets/command.h"

#include "history/drawsource.h"
#include "history/sourceprobe.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace ssq {

class Panel;
class SourceSettings;
class SourcesPanel;

// 数据来源 as the window offers it: a panel command on every page and in
// the history page's context menu, and the record of what each source did in
// each run, kept in the settings and shown by the panel. The panel is made
// on first use, as the window's child.
class SourcesFeature : public QObject {
    Q_OBJECT

public:
    struct Links {
        QWidget *window = nullptr; // the panel's parent
        // Reads a source once, on a worker thread (history/sourceprobe.h).
        std::function<SourceProbe(const DrawSource &)> probe;
        // Starts an update with one source; empty when it started, else why
        // not.
        std::function<QString(const DrawSource &)> checkNow;
        // The moment a run's outcomes are recorded at.
        std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc;
    };

    SourcesFeature(std::shared_ptr<SourceSettings> settings, Links links, QObject *parent);

    QList<Command> commands();

    // What each source of a run did: kept, and shown at once by the panel.
    // A failure to save is told by a note, once in the program's run.
    void recordOutcomes(const QList<SourceOutcome> &outcomes);

    // Why the settings file could not be used, the first time it is asked;
    // empty after that, and when it was fine.
    QString takeLoadProblem();

    // The panel, once it has been opened.
    SourcesPanel *panel() const { return m_panel; }

signals:
    void panelRequested(ssq::Panel *panel);
    void noteRequested(const QString &text);

private:
    void showPanel();

    std::shared_ptr<SourceSettings> m_settings;
    Links m_links;
    SourcesPanel *m_panel = nullptr;
    bool m_loadProblemTaken = false;
    bool m_saveFailureTold = false;
};

} // namespace ssq

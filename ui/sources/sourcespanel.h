#pragma once

#include "ui/widgets/fittinglabel.h"
#include "ui/widgets/panel.h"

#include "history/drawsource.h"
#include "history/sourceprobe.h"

#include <QList>
#include <QSet>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
template <typename T> class QFutureWatcher;

namespace ssq {

class SourceRow;
class SourceSettings;

// The 数据来源 panel: the sources an update tries, in order, each with its
// switch, its place, its address, what its last try came to, and 立即检查.
// 添加网址… takes a player's address in a line below the list, reads it once
// off the window's thread and keeps it only when it gave draws. Every
// change is saved at once.
class SourcesPanel : public Panel {
    Q_OBJECT

public:
    struct Links {
        // Reads a source once and says what it found; blocks, so it runs on
        // a worker thread, and must not touch the panel.
        std::function<SourceProbe(const DrawSource &)> probe;
        // Starts an update with this one source; returns an empty text when
        // it started, else why not.
        std::function<QString(const DrawSource &)> checkNow;
    };

    // `settings` must outlive the panel.
    SourcesPanel(SourceSettings *settings, Links links, QWidget *parent = nullptr);

    // The settings hold new states (a run has ended): the rows show them.
    void refresh();

    qsizetype rowCount() const { return m_rows.size(); }
    SourceRow *row(qsizetype index) const { return m_rows.at(index); }
    QPushButton *addButton() const { return m_add; }
    QLineEdit *addressEdit() const { return m_addressEdit; }
    QPushButton *addConfirmButton() const { return m_addConfirm; }
    QPushButton *addCancelButton() const { return m_addCancel; }
    // What the last action came to: what an address gave, why a check did
    // not start, why a change was not saved.
    QLabel *messageLabel() const { return m_message; }
    bool isProbing() const;

private:
    void showRows();
    void switchSource(SourceRow *row, bool enabled);
    void moveSource(SourceRow *row, int step);
    void checkSource(SourceRow *row);
    void removeSource(SourceRow *row);
    void openAddressLine();
    void closeAddressLine();
    void probeAddress();
    void probeEnded();
    void showSaved(const QString &failure);
    void showDone(const QString &done, const QString &failure);
    static QString checkKey(const DrawSource &source);

    SourceSettings *m_settings;
    Links m_links;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<SourceRow *> m_rows;
    QPushButton *m_add = nullptr;
    QWidget *m_addressLine = nullptr;
    QLineEdit *m_addressEdit = nullptr;
    QPushButton *m_addConfirm = nullptr;
    QPushButton *m_addCancel = nullptr;
    FittingLabel *m_message = nullptr;
    QFutureWatcher<SourceProbe> *m_probeWatcher = nullptr;
    QString m_probedAddress;
    // Sources a check was started for, until the next run's outcomes.
    QSet<QString> m_checking;
};

} // namespace ssq

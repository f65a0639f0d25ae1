#pragma once

#include "ui/widgets/fittinglabel.h"

#include "history/drawsource.h"

#include <QFrame>

class QCheckBox;
class QPushButton;

namespace ssq {

// One source in the 数据来源 panel: its switch with its name, its address
// (未设置 for a results site the build names none of), its state line, and
// 上移, 下移, 立即检查 and, for a player's address, 删除. Every button's
// accessible name carries the source's name, as a screen reader reads the
// buttons of several rows alike. A name, an address or a state too long for
// the row is cut short with "…" (whole in its tooltip), so that no text
// pushes the buttons out of the panel.
class SourceRow : public QFrame {
    Q_OBJECT

public:
    explicit SourceRow(QWidget *parent = nullptr);

    // Shows `source` at a place: the first cannot move up, the last down.
    void showSource(const DrawSource &source, bool first, bool last);
    void setStateText(const QString &text);

    QCheckBox *switchBox() const { return m_switch; }
    QLabel *addressLabel() const { return m_address; }
    QLabel *stateLabel() const { return m_state; }
    QPushButton *upButton() const { return m_up; }
    QPushButton *downButton() const { return m_down; }
    QPushButton *checkButton() const { return m_check; }
    QPushButton *removeButton() const { return m_remove; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void switched(bool enabled);
    void moveUpRequested();
    void moveDownRequested();
    void checkRequested();
    void removeRequested();

private:
    void fitName();

    QString m_name;
    QCheckBox *m_switch = nullptr;
    FittingLabel *m_address = nullptr;
    FittingLabel *m_state = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_remove = nullptr;
};

} // namespace ssq

#pragma once

#include "ui/widgets/panel.h"

class QLabel;
class QPushButton;

namespace ssq {

// 核对开奖号码: two versions of one draw side by side, and the user says which
// is right; or one draw and the question whether to take it out. The panel
// only shows and asks; DrawCorrector writes.
class DrawCorrectionPanel : public Panel {
    Q_OBJECT

public:
    struct Question {
        QString heading; // "2026097 期有两个版本，哪个是对的？"
        QString firstLabel; // "历史中"
        QString firstLine; // the draw as the history file holds it
        QString secondLabel; // "网站上"; empty when there is one version
        QString secondLine;
        QString keepText; // the button that leaves the first version: "保留原来的"
        QString applyText; // the button that writes: "用新的替换"
    };

    explicit DrawCorrectionPanel(QWidget *parent = nullptr);

    void ask(const Question &question);
    // Why the answer could not be carried out yet (the file is busy).
    void showMessage(const QString &text);

    QPushButton *keepButton() const { return m_keep; }
    QPushButton *applyButton() const { return m_apply; }

signals:
    void kept();
    void applied();

private:
    QLabel *m_heading = nullptr;
    QLabel *m_first = nullptr;
    QLabel *m_second = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_keep = nullptr;
    QPushButton *m_apply = nullptr;
};

} // namespace ssq

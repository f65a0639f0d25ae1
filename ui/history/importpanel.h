#pragma once

#include "ui/widgets/panel.h"

#include "history/drawimport.h"

class QLabel;
class QPushButton;

namespace ssq {

// The 导入开奖数据 panel: what an import will do, before anything is written.
// "将新增 N 期（…），跳过 M 行", the first skipped lines and why, the draws
// that contradict the history (never written over); 导入 confirms, 取消
// closes. The window does the reading and the writing; the panel only shows
// their state.
class ImportPanel : public Panel {
    Q_OBJECT

public:
    // How many skipped lines and conflicts the panel lists.
    static constexpr int kListedLines = 8;

    explicit ImportPanel(QWidget *parent = nullptr);

    // While the file is read and checked.
    void showReading(const QString &fileName);
    void showPlan(const ImportPlan &plan);
    // After 导入, while the draws are written or wait for a download.
    void showWriting(const QString &text);

    const ImportPlan &plan() const { return m_plan; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *reviewButton() const { return m_review; }

signals:
    void confirmed();
    // 核对冲突…: the user wants to say, draw by draw, which version is right.
    void conflictsReviewRequested();

private:
    ImportPlan m_plan;
    QLabel *m_file = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_review = nullptr;
};

} // namespace ssq

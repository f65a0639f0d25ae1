#pragma once

#include "trend/chance.h"

#include <QWidget>

namespace ssq {

// A small bar chart of omission lengths: for each range of lengths, the share
// of stretches observed (solid bar) beside the share the geometric law
// expects (outlined bar).
class OmissionLawView : public QWidget {
    Q_OBJECT

public:
    explicit OmissionLawView(QWidget *parent = nullptr);

    void setLaw(const OmissionLaw &law, const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OmissionLaw m_law;
    QColor m_color;
};

} // namespace ssq

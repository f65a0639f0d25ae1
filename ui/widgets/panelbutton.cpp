#include "ui/widgets/panelbutton.h"

#include <QPushButton>

namespace ssq {

QPushButton *panelButton(const QString &objectName, const QString &text, const QString &description)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(text);
    button->setAccessibleDescription(description);
    return button;
}

} // namespace ssq

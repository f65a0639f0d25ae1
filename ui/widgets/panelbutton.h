#pragma once

#include <QString>

class QPushButton;

namespace ssq {

// A push button of a panel: its object name, its text, which a screen reader
// reads as its name, what it does as its description, and the pointing hand.
QPushButton *panelButton(const QString &objectName, const QString &text, const QString &description);

} // namespace ssq

#pragma once

// Histories shared by the trend chart's tests.

#include "tst_picker_support.h"

#include "trend/trendtable.h"

#include <QString>
#include <QStringList>

namespace trendtest {

// A history line: "2026001:2026-01-01…01 02 03 10 20 33+01".
inline QString drawLine(int index, const QString &reds, const QString &blue)
{
    return QStringLiteral("%1:2026-01-01%2%3+%4")
        .arg(2026001 + index)
        .arg(QChar(0x2026))
        .arg(reds, blue);
}

// Five draws whose omissions, foot rows and 形态 can be worked out on paper.
inline QStringList paperHistory()
{
    return {
        drawLine(0, QStringLiteral("01 02 03 10 20 33"), QStringLiteral("01")),
        drawLine(1, QStringLiteral("01 05 12 20 21 30"), QStringLiteral("02")),
        drawLine(2, QStringLiteral("02 03 04 15 22 33"), QStringLiteral("01")),
        drawLine(3, QStringLiteral("01 02 07 11 23 28"), QStringLiteral("16")),
        drawLine(4, QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01")),
    };
}

// The real history's lines (a UTF-8 file), oldest first; empty when missing.
inline QStringList realHistoryLines()
{
    const std::optional<pickertest::RealHistory> real = pickertest::loadRealHistory(0);
    return real ? real->lines : QStringList();
}

} // namespace trendtest

#pragma once

// Tables and statistics shared by the picker's tests.

#include "history/historyfile.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace pickertest {

inline QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

inline QStringList numbersOf(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

// "9: 05 17; 8: 11 22" -> {5: 9, 17: 9, 11: 8, 22: 8}
inline QMap<int, int> countsOf(const QString &countsText)
{
    QMap<int, int> counts;
    for (const QString &group : countsText.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = group.split(u':');
        const int count = parts.at(0).trimmed().toInt();
        for (const QString &number : numbersOf(parts.at(1)))
            counts[number.toInt()] = count;
    }
    return counts;
}

// 30 red texts in which each number occurs in exactly as many rows as `countsText`
// gives it (others in none). The rows given come first and count; the rows
// added after them hold up to six numbers each, ascending, like real draws,
// the numbers with the most rows still to fill first. Empty when the counts
// do not fit.
inline QStringList fillRows(const QString &countsText, QStringList rows)
{
    QMap<int, int> left = countsOf(countsText);
    for (const QString &row : std::as_const(rows)) {
        for (const QString &number : numbersOf(row))
            --left[number.toInt()];
    }
    while (rows.size() < 30) {
        QList<int> numbers;
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            if (it.value() > 0)
                numbers.append(it.key());
        }
        std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) { return left[a] > left[b]; });
        numbers = numbers.mid(0, 6);
        std::sort(numbers.begin(), numbers.end());
        QStringList texts;
        for (int n : std::as_const(numbers)) {
            texts.append(twoDigits(n));
            --left[n];
        }
        rows.append(texts.join(u' '));
    }
    for (int count : std::as_const(left)) {
        if (count != 0)
            return {};
    }
    return rows;
}

inline QStringList tableWithCounts(const QString &countsText)
{
    return fillRows(countsText, {});
}

// The same with a given newest draw in row 0; its numbers are part of their
// counts.
inline QStringList tableWithCounts(const QString &countsText, const QString &newestRow)
{
    return fillRows(countsText, { newestRow });
}

struct RealHistory {
    QStringList lines; // the history list, oldest first
    QStringList reds; // the table: newest draw in row 0
    QStringList blues;
};

// The real history, with a table of its newest `tableRows` draws.
inline std::optional<RealHistory> loadRealHistory(int tableRows = 100)
{
    QFile file(QStringLiteral(SSQ_REAL_HISTORY));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    RealHistory history;
    history.lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : history.lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    for (qsizetype i = history.lines.size() - 1; i >= 0 && history.reds.size() < tableRows; --i) {
        const ssq::DrawColumns columns = ssq::splitDrawLine(history.lines.at(i));
        history.reds.append(columns.reds);
        history.blues.append(columns.blue);
    }
    return history;
}

// The value that a chi-square statistic with `df` degrees of freedom exceeds
// with probability 0.001 (Wilson-Hilferty).
inline double chiSquareLimit(int df)
{
    const double z = 3.090232;
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1.0 - a + z * std::sqrt(a), 3);
}

} // namespace pickertest

#pragma once

#include "picker/generator.h"

#include <QString>
#include <QStringList>

// The words around a bet: what each ball's tooltip and accessible name say,
// and the texts that go on the clipboard. Plain text in, plain text out.
namespace ssq {

// An empty ball's tooltip, before the first bet.
QString emptyBallHint();

// A red ball's tooltip: its group and its count in the 30 newest draws, as
// in "热码 · 近30期出现 7 次". A number the hot group was topped up with
// counts as hot.
QString redBallExplanation(const QString &redText, const NumberGroups &groups);

// The blue ball's tooltip: the blue texts the blue was drawn from, as in
// "近6期蓝球 04 16 01 09 11 05 中随机选出".
QString blueBallExplanation(const QStringList &blueChoices);

// A ball's accessible name: "红球 1：02" to "红球 6：33", "蓝球：16", and "未选"
// for an empty ball. `index` runs 0 to 6, the blue last.
QString ballAccessibleName(int index, const QString &text);

// A bet as one line: "01 04 16 22 26 31+04".
QString betCopyText(const QStringList &reds, const QString &blue);

// A history table row as one line: "26096 2026-08-20 01 04 16 22 26 31+04".
// Empty when the row shows no draw.
QString drawRowCopyText(const QString &issue, const QString &date, const QString &reds, const QString &blue);

} // namespace ssq

#pragma once

#include "draws/drawcalendar.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Reading the results site's pages: page bytes or text in, plain data out.
// No network and no state, so the same input always gives the same answer.
//
// Four fixed markers, found by plain case-sensitive search, each stand before
// one fixed-width field of a draw:
//
//     end">  issue (7)   BDE9FD"> date (10)   STYLE13"> reds (42)   STYLE12"> blue (2)
//
// The reds are six two-digit numbers joined by "&nbsp;".
namespace ssq {

// The year of the first draw, as the calendar has it.
using calendar::kFirstDrawYear;

// A page body as text, decoded by the first known charset of: the one the
// Content-Type header names, the one the page's <meta> names; else one
// character per byte. A charset that cannot be decoded counts as none. The GB
// labels (gb2312, gbk, …) are read as GB18030, their superset, as browsers
// do: pages labelled gb2312 routinely hold GBK characters.
QString decodePage(const QByteArray &body, const QString &contentType);

// The newest year the announcement page names: the integer value of the four
// characters after its first issue marker (the year of the newest draw, which
// the site lists first). nullopt when there is no issue marker or those
// characters are not an integer. Whether the year is plausible is the
// caller's to judge.
std::optional<int> readNewestYear(QStringView page);

// The draw records of a year page, in the order their issue markers stand on
// it, each in the history file's form ("2026096:2026-08-20…01 04 16 22 26 31+04").
// A page without an issue marker gives no record. nullopt when the page is
// malformed: an issue marker not followed by the date, red and blue markers,
// or a record that does not have the draw-record form. Nothing of a
// malformed page may be kept: the next run resumes from the file's last line.
std::optional<QStringList> readPageRecords(QStringView page);

// True when a record of draw-record form names a draw that can have been
// played: its year (the first four digits) is kFirstDrawYear to
// lastYear, its six reds are 01 to 33 and its blue is 01 to 16. The worker
// stores only such records, so one bad page can never stall later runs.
bool isPlayableDraw(const QString &record, int lastYear);

} // namespace ssq

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Reading the results site's pages: decoded page text in, plain data out.
// No network and no state, so the same text always gives the same answer.
//
// Four fixed markers, found by plain case-sensitive search, each stand before
// one fixed-width field of a draw:
//
//     end">  issue (7)   BDE9FD"> date (10)   STYLE13"> reds (42)   STYLE12"> blue (2)
//
// The reds are six two-digit numbers joined by "&nbsp;".
namespace ssq {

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

} // namespace ssq

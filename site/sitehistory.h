#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The draws that the stand-in results site serves: read from a history file
// in the ssq.dat line form, or made up by a fixed recipe.
namespace ssq::site {

struct Draw {
    QString issue; // 7 digits: year and number within the year, "2026096"
    QString date; // 10 characters, "2026-08-20"
    QStringList reds; // six two-digit texts, in the order the file lists them
    QString blue; // two digits

    int year() const { return QStringView(issue).left(4).toInt(); }
    friend bool operator==(const Draw &, const Draw &) = default;
};

// The history-file form of a draw: "2026096:2026-08-20…01 04 16 22 26 31+04".
QString recordLine(const Draw &draw);

// Reads one history-file line. Only lines whose fields have exactly the widths
// the site's pages promise are accepted; the date must also be free of the
// characters HTML would need escaped, since escaping would change its width.
std::optional<Draw> parseRecordLine(const QString &line);

// Text of a history file: a UTF-8 or UTF-16 byte-order mark decides the
// encoding; without one, the bytes are UTF-8 when they are valid UTF-8 and
// GBK otherwise.
QString decodeHistoryBytes(const QByteArray &bytes);

struct HistoryLoad {
    QList<Draw> draws; // in file order
    QList<int> skippedLines; // 1-based numbers of non-empty lines that are not draws
    QString error; // set when the file could not be read at all
};

// The draws of a history file's bytes; never sets `error`.
HistoryLoad readHistoryBytes(const QByteArray &bytes);
HistoryLoad readHistoryFile(const QString &path);

// The demo history: 3,500 draws from 2003-02-23 on, three a week (Tuesday,
// Thursday, Sunday) with a break in the first week of February, numbered from
// 001 each year. Always the same draws.
QList<Draw> demoHistory();

} // namespace ssq::site

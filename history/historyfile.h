#pragma once

#include "draws/datafiles.h"
#include "draws/textencoding.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <stdexcept>

// The history file ssq.dat: one draw record per line, oldest draw first,
//
//     2026096:2026-08-20…01 04 16 22 26 31+04
//
// (issue, ":", date, "…" U+2026, six reds, "+", blue). Files without a
// byte-order mark are in the ANSI code page (platform::ansiDecoder: the
// system's on Windows, GBK elsewhere); files with a UTF-8 or
// UTF-16 mark are read and written back in that encoding, mark included.
// Every written line ends with CR LF.
namespace ssq {

// A failure to read or write the history file. what() is UTF-8; message()
// is meant for the user.
class HistoryError : public std::runtime_error {
public:
    explicit HistoryError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct HistoryText {
    QStringList lines;
    TextEncoding encoding = TextEncoding::Ansi;
    // Some bytes were not valid in the file's encoding and were decoded as
    // replacement characters. Such text must never be written back.
    bool hasDecodeErrors = false;
};

// The four columns of one history-table row.
struct DrawColumns {
    QString issue; // issue less its first two characters: "26096"
    QString date; // "2026-08-20"
    QString reds; // "01 04 16 22 26 31"
    QString blue; // "04"
};

// "<app data>/Quenzo_SSQ/ssq.dat" (in dataFolderPath()), built anew on every
// call.
QString historyFilePath();

// Reads the whole file. Line ends may be CR LF, lone CR or lone LF; a final
// line end adds no empty line. Throws HistoryError when the file cannot be
// opened or read.
HistoryText loadHistory(const QString &path);

// A history file's bytes as text, by the rule Load reads them with: a
// byte-order mark names the encoding, else the ANSI code page.
struct DecodedHistory {
    QString text;
    TextEncoding encoding = TextEncoding::Ansi;
    bool hasDecodeErrors = false;
};
// nullopt when the system has no converter for the encoding found.
std::optional<DecodedHistory> decodeHistory(QByteArrayView bytes);

// The lines of a history file's text: CR LF, a lone CR and a lone LF each
// end a line; a line end at the very end of the text does not start another
// line.
QStringList splitHistoryLines(QStringView text);

// Replaces the file whole, atomically: either the new content is in place or
// the old file is untouched. Throws HistoryError on any failure, including a
// line that cannot be represented in the encoding.
void saveHistory(const QString &path, const QStringList &lines, TextEncoding encoding);

// Splits one line into the table's columns by the first ":", then the first
// "…", then the first "+". A missing separator leaves its column empty and
// drops nothing. Never fails.
DrawColumns splitDrawLine(const QString &line);

} // namespace ssq

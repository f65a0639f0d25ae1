#pragma once

#include <QByteArrayView>

// Telling UTF-16 without a byte-order mark from 8-bit text. A zero byte is
// never 8-bit text (UTF-8, GBK or ASCII), while UTF-16 gives one to every
// ASCII character: its byte, then a zero in LE; a zero, then its byte in BE.
// The kept-bets file is mostly ASCII (bets, blanks, line ends), so the zeros
// of such a file fall on one side of its units.
namespace ssq {

enum class UnmarkedUtf16 {
    No, // no zero byte: 8-bit text
    LittleEndian,
    BigEndian,
    Unclear, // zero bytes, but no byte order reads as text
};

// A byte order is taken when, read in it, the bytes are whole UTF-16 text
// (an even count, surrogates in pairs), without NUL or control characters
// other than tab and line ends; at least half of the characters, and more
// than in the other order, are ASCII; and it reads no fewer line ends than
// the other order (U+4E00, 一, is "N" the other way round, but a line end
// never turns into one). Anything else with zero bytes is Unclear: a short
// or odd file is not guessed at.
UnmarkedUtf16 unmarkedUtf16(QByteArrayView bytes);

} // namespace ssq

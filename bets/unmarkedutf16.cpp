#include "bets/unmarkedutf16.h"

#include <QChar>

namespace ssq {

namespace {

struct Reading {
    bool isText = true;
    qsizetype asciiCount = 0;
    qsizetype lineEndCount = 0;
};

bool isTextControl(char16_t unit)
{
    return unit == u'\t' || unit == u'\n' || unit == u'\r';
}

// The bytes read as UTF-16 in one byte order.
Reading readAs(QByteArrayView bytes, bool bigEndian)
{
    Reading reading;
    bool awaitingLowSurrogate = false;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = uchar(bytes[i]);
        const auto second = uchar(bytes[i + 1]);
        const auto unit = char16_t(bigEndian ? first << 8 | second : second << 8 | first);
        if (awaitingLowSurrogate != QChar::isLowSurrogate(unit))
            return { false, 0 };
        awaitingLowSurrogate = QChar::isHighSurrogate(unit);
        const bool control = unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
        if (control && !isTextControl(unit))
            return { false, 0 };
        if (unit < 0x7F)
            ++reading.asciiCount;
        if (unit == u'\n' || unit == u'\r')
            ++reading.lineEndCount;
    }
    if (awaitingLowSurrogate)
        return { false, 0 };
    return reading;
}

} // namespace

UnmarkedUtf16 unmarkedUtf16(QByteArrayView bytes)
{
    if (!bytes.contains('\0'))
        return UnmarkedUtf16::No;
    if (bytes.size() % 2 != 0)
        return UnmarkedUtf16::Unclear;
    const qsizetype units = bytes.size() / 2;
    const Reading little = readAs(bytes, false);
    const Reading big = readAs(bytes, true);
    const auto wins = [units](const Reading &one, const Reading &other) {
        return one.isText && 2 * one.asciiCount >= units && one.asciiCount > other.asciiCount
            && one.lineEndCount >= other.lineEndCount;
    };
    if (wins(little, big))
        return UnmarkedUtf16::LittleEndian;
    if (wins(big, little))
        return UnmarkedUtf16::BigEndian;
    return UnmarkedUtf16::Unclear;
}

} // namespace ssq

#pragma once

#include <QImage>
#include <QtGlobal>

namespace ssq {

// A picture built into the program as raw pixels: one uncompressed resource
// entry holding this header, then `height` rows of `width` 32-bit pixels in
// `format`, in the byte order of the machine that built the program (the one
// it is built for). The painter draws such rows as they are, so a QImage
// over the entry's bytes needs no decoding and no copy.
//
// The header is 16 bytes and every row a multiple of 4, so an entry's size is
// a multiple of 4: the resource compiler lays entries one after the other,
// each after a 4-byte length, and so every entry's pixels stay 32-bit aligned
// in the resource data, as QImage requires.
struct RawPixelsHeader {
    char magic[4]; // kRawPixelsMagic
    quint32 width;
    quint32 height;
    quint32 format; // QImage::Format_RGB32 or QImage::Format_ARGB32_Premultiplied
};
static_assert(sizeof(RawPixelsHeader) == 16);

inline constexpr char kRawPixelsMagic[4] = { 'S', 'S', 'Q', 'P' };

} // namespace ssq

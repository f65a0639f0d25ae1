#pragma once

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>

// The encodings of the program's text files (the history file and the
// kept-bets file): a UTF-8 or UTF-16 byte-order mark names its encoding, and a
// file without one is in the ANSI code page (platform::ansiDecoder: the
// system's on Windows, GBK elsewhere). A file is written back in the encoding
// it was read in, mark included.
namespace ssq {

enum class TextEncoding { Ansi, Utf8Bom, Utf16LE, Utf16BE };

// The encoding a file's first bytes announce: UTF-8 or UTF-16 by their
// byte-order mark, Ansi when there is none.
TextEncoding detectEncoding(QByteArrayView bytes);
// The mark that starts a file in the encoding; empty for Ansi.
QByteArrayView bomFor(TextEncoding encoding);
bool isUtf16(TextEncoding encoding);
// For text after the mark: the decoder is stateless (a sequence cut off at
// the end counts as an error) and keeps a U+FEFF at the start as text; the
// encoder writes no mark.
QStringDecoder decoderFor(TextEncoding encoding);
QStringEncoder encoderFor(TextEncoding encoding);

} // namespace ssq

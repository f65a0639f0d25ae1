#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

// The few things this program needs from the operating system, in one place.
namespace ssq::platform {

// The machine-wide application-data folder as the system reports it, with the
// system's own separators and no trailing separator. Empty when the system
// cannot tell.
//  - Windows: SHGetFolderPathW(CSIDL_COMMON_APPDATA).
//  - elsewhere: the XDG data home (there is no machine-wide writable folder).
QString appDataFolder();

// The legacy code page the history file is in when it carries no byte-order
// mark, the same on reading and writing.
//  - Windows: the system's ANSI code page, which any Qt build can convert
//    (code page 936 on a simplified-Chinese system).
//  - elsewhere: GBK (code page 936) through ICU, the bytes a simplified-Chinese
//    Windows writes; there is no ANSI code page to ask for.
// The converters may be invalid where the Qt build cannot convert it; callers
// check isValid().
QStringDecoder ansiDecoder(QStringConverter::Flags flags);
QStringEncoder ansiEncoder(QStringConverter::Flags flags = QStringConverter::Flag::Default);

} // namespace ssq::platform

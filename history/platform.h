#pragma once

#include <QString>

// The few things this program needs from the operating system, in one place.
namespace ssq::platform {

// The machine-wide application-data folder as the system reports it, with the
// system's own separators and no trailing separator. Empty when the system
// cannot tell.
//  - Windows: SHGetFolderPathW(CSIDL_COMMON_APPDATA).
//  - elsewhere: the XDG data home (there is no machine-wide writable folder).
QString appDataFolder();

// Name of the legacy code page the history file is written in when it carries
// no byte-order mark. Code page 936 (GBK) writes the same bytes as a
// simplified-Chinese Windows does.
const char *ansiCodecName();

} // namespace ssq::platform

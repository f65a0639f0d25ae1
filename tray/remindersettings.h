#pragma once

#include <QString>

// The 开奖提醒 switch, kept between runs in an INI file of the user's
// configuration folder, beside the sources' settings:
//
//     [reminder]
//     draws=true
//
// Off unless the file says "true": a missing file, one that cannot be read
// and any other value all leave the program as it is without the switch.
namespace ssq {

// "<configuration folder>/Quenzo_SSQ/reminder.ini": the XDG configuration
// home on Linux, built anew on every call.
QString reminderSettingsFilePath();

bool readDrawReminder(const QString &path);

// Writes the switch at once (QSettings writes through a temporary file and
// a rename). Returns the message for the user, empty when it was kept.
[[nodiscard]] QString writeDrawReminder(const QString &path, bool on);

} // namespace ssq

#pragma once

#include <QByteArray>
#include <QString>

// 开机启动: an entry in the desktop's autostart folder (the XDG Autostart
// rule), named like the program's desktop entry, whose command starts the
// program in the tray at login. The entry's presence is the switch, so
// that one removed in the desktop's own settings reads as off.
namespace ssq {

// The option that starts the program without its window when the tray can
// hold it (ui/frame/commandline.h).
inline constexpr char kBackgroundOption[] = "--background";

// "<configuration folder>/autostart/org.example.QuenzoSsq.desktop": the XDG
// configuration home on Linux, built anew on every call.
QString autostartEntryPath();

// The entry's text, UTF-8: the program's name and icon as its desktop
// entry has them, and the command `program` --background, quoted as the
// Desktop Entry rules ask when the path holds a space or a reserved
// character.
QByteArray autostartEntryText(const QString &program);

bool hasAutostartEntry(const QString &path);

// Writes the entry whole and atomically (QSaveFile), making the folder
// when there is none; removes it. A missing entry is already removed.
// Each returns the message for the user, empty when it went through.
[[nodiscard]] QString writeAutostartEntry(const QString &path, const QString &program);
[[nodiscard]] QString removeAutostartEntry(const QString &path);

} // namespace ssq

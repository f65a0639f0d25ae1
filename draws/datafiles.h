#pragma once

#include <QByteArrayView>
#include <QString>

// Where the program's own files live and how every one of them is written.
namespace ssq {

// "<app data>/Quenzo_SSQ/", built anew on every call.
QString dataFolderPath();

// "<configuration folder>/Quenzo_SSQ/" (the XDG configuration home on
// Linux), built anew on every call: where the settings files live.
QString configFolderPath();

// A path as the user's system writes it, for messages.
QString nativePath(const QString &path);

// Replaces the file at `path` whole with `bytes`, atomically (QSaveFile): a
// failure leaves the old file untouched. Returns an empty text on success,
// else the cause: "磁盘空间不足" for a full disk, otherwise the system's own
// text. Every file the program writes goes through here.
QString writeFileAtomically(const QString &path, QByteArrayView bytes);

} // namespace ssq

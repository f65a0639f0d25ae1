#include "draws/datafiles.h"

#include <QStandardPaths>

#include "draws/platform.h"

#include <QDir>
#include <QSaveFile>

namespace ssq {

QString dataFolderPath()
{
    return platform::appDataFolder() + QStringLiteral("/Quenzo_SSQ/");
}

QString configFolderPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quenzo_SSQ/");
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString writeFileAtomically(const QString &path, QByteArrayView bytes)
{
    // Written to a temporary file and renamed over the old one, so a crash,
    // a full disk or a kill mid-write never leaves a truncated file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A write cut short carries no cause; writing the rest again makes the
    // system say why. A full disk is a resource error, and is told plainly.
    for (QByteArrayView rest(bytes); !rest.isEmpty();) {
        const qint64 written = file.write(rest.data(), rest.size());
        if (written <= 0)
            return file.error() == QFileDevice::ResourceError ? QStringLiteral("磁盘空间不足")
                                                              : file.errorString();
        rest = rest.sliced(written);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace ssq

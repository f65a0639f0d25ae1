#include "draws/platform.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on
#endif

namespace ssq::platform {

QString appDataFolder()
{
#ifdef Q_OS_WIN
    wchar_t buffer[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return QString::fromWCharArray(buffer);
    return QString();
#else
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
#endif
}

QStringDecoder ansiDecoder(QStringConverter::Flags flags)
{
#ifdef Q_OS_WIN
    return QStringDecoder(QStringConverter::System, flags);
#else
    return QStringDecoder("GBK", flags);
#endif
}

QStringEncoder ansiEncoder(QStringConverter::Flags flags)
{
#ifdef Q_OS_WIN
    return QStringEncoder(QStringConverter::System, flags);
#else
    return QStringEncoder("GBK", flags);
#endif
}

} // namespace ssq::platform

#include "tray/autostartentry.h"

#include "draws/datafiles.h"

#include "ssq_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

// One argument of an Exec line. Quoted when it holds anything but the
// characters a path usually has; inside the quotes ", `, $ and \ take a
// backslash. Then, as for every string of the file, each backslash is
// doubled, and a % is doubled because Exec gives it a meaning of its own.
QString execArgument(const QString &argument)
{
    static const QString plain = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._+-,:@"_s;
    const bool needsQuotes = argument.isEmpty()
        || std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return !plain.contains(c); });
    QString quoted;
    if (needsQuotes) {
        quoted += u'"';
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        quoted += u'"';
    } else {
        quoted = argument;
    }
    return quoted.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"%%"_s);
}

} // namespace

QString autostartEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/autostart/" SSQ_APP_ID ".desktop"_s;
}

QByteArray autostartEntryText(const QString &program)
{
    const QString text = u"[Desktop Entry]\n"
                         u"Type=Application\n"
                         u"Name=Quenzo 双色球\n"
                         u"Comment=Draw reminders of Quenzo 双色球 in the system tray\n"
                         u"Comment[zh_CN]=在系统托盘中提醒双色球开奖\n"
                         u"Exec=%1 %2\n"
                         u"Icon=" SSQ_APP_ID "\n"
                         u"Terminal=false\n"
                         u"X-GNOME-Autostart-enabled=true\n"_s
                             .arg(execArgument(program), QString::fromLatin1(kBackgroundOption));
    return text.toUtf8();
}

bool hasAutostartEntry(const QString &path)
{
    return QFileInfo(path).isFile();
}

QString writeAutostartEntry(const QString &path, const QString &program)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return u"无法创建自动启动文件夹 %1"_s.arg(nativePath(folder));
    if (const QString cause = writeFileAtomically(path, autostartEntryText(program)); !cause.isEmpty())
        return u"无法写入开机启动项 %1：%2"_s.arg(nativePath(path), cause);
    return {};
}

QString removeAutostartEntry(const QString &path)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return {};
    return u"无法删除开机启动项 %1：%2"_s.arg(nativePath(path), file.errorString());
}

} // namespace ssq

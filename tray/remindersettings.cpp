#include "tray/remindersettings.h"

#include "draws/datafiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ssq {

namespace {

const QString kDrawsKey = QStringLiteral("reminder/draws");

} // namespace

QString reminderSettingsFilePath()
{
    return configFolderPath() + QStringLiteral("reminder.ini");
}

bool readDrawReminder(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const QSettings settings(path, QSettings::IniFormat);
    return settings.status() == QSettings::NoError && settings.value(kDrawsKey).toString() == u"true";
}

QString writeDrawReminder(const QString &path, bool on)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kDrawsKey, on);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("开奖提醒的设置无法保存到 %1。").arg(nativePath(path));
    return {};
}

} // namespace ssq

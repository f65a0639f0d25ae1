#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Starts ssq-site (SSQ_SITE_BINARY) with the real history on `port`, each
// page held back `delayMs`; true once it listens.
inline bool startStandInSite(QProcess &site, quint16 port, int delayMs, const QString &history)
{
    site.setProgram(QStringLiteral(SSQ_SITE_BINARY));
    site.setArguments({ QStringLiteral("--port"), QString::number(port), QStringLiteral("--delay"),
        QString::number(delayMs), history });
    site.start();
    QByteArray said;
    while (!said.contains("Listening") && site.waitForReadyRead(10000))
        said += site.readAllStandardOutput();
    return said.contains("Listening");
}

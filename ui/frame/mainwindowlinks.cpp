#include "ui/frame/mainwindowlinks.h"

#include "ui/widgets/windowcaption.h"

#include "history/drawnotice.h"

#include "ssq_config.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSystemTrayIcon>

namespace ssq {

namespace {

void showMessageBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, windowCaption(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

QUrl builtInDownloadPage()
{
    return QUrl(QStringLiteral(SSQ_DOWNLOAD_SITE "/soft/?40239"));
}

MainWindowLinks MainWindowLinks::defaults()
{
    MainWindowLinks links;
    links.resultsSite = QStringLiteral(SSQ_RESULTS_SITE);
    links.officialSite = QUrl(QStringLiteral(SSQ_OFFICIAL_SITE));
    links.table500Site = QStringLiteral(SSQ_500_SITE);
    links.zhcwSite = QStringLiteral(SSQ_ZHCW_SITE);
    links.text17500Site = QStringLiteral(SSQ_17500_SITE);
    links.downloadPage = builtInDownloadPage();
    links.showMessage = &showMessageBox;
    links.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    links.startDownload = &get_ssq::start;
    links.stopDownload = &get_ssq::shutdown;
    links.probeSource = [](const DrawSource &source) { return probeDrawSource(source); };
    links.systemTrayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    links.chooseImportFile = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("导入开奖数据"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QStringLiteral("文本文件 (*.txt *.csv *.dat);;所有文件 (*)"));
    };
    return links;
}

} // namespace ssq

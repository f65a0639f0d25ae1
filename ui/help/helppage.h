#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace ssq {

class PictureButton;

// The help page: the help text (Memo1) above a strip (Layout1) with the
// download button (Button8), which shows the download page's scannable code.
class HelpPage : public QWidget {
    Q_OBJECT

public:
    // `downloadCode` is the picture of the download button.
    explicit HelpPage(const QPixmap &downloadCode, QWidget *parent = nullptr);

    // The help text, one entry per line.
    static QStringList helpLines();

    QPlainTextEdit *memo() const { return m_memo; }
    QWidget *downloadStrip() const { return m_downloadStrip; }
    PictureButton *downloadButton() const { return m_downloadButton; }

private:
    QPlainTextEdit *m_memo = nullptr;
    QWidget *m_downloadStrip = nullptr;
    PictureButton *m_downloadButton = nullptr;
};

} // namespace ssq

// Panels over the page area and the short note, in the real window on the
// offscreen platform.

#include "quietlinks.h"
#include "ui/frame/application.h"
#include "ui/frame/main.h"
#include "ui/widgets/note.h"
#include "ui/widgets/panel.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using ssq::TQuenzo_Main;

class tst_panel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panel_coversThePageAreaAndBlocksThePage();
    void panel_closes_data();
    void panel_closes();
    void panel_buildsItsContentOnFirstOpenOnly();
    void note_showsWithoutFocusAndGoes();
    void note_standsAboveAPanelsButtons();

private:
    ssq::Panel *openTestPanel();
    QTabWidget *tabs() const { return m_window->findChild<QTabWidget *>(QStringLiteral("TabControl1")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TQuenzo_Main> m_window;
};

namespace {

// A panel that counts how often it built its content.
class CountingPanel : public ssq::Panel {
public:
    using Panel::Panel;
    int builds = 0;

protected:
    void buildContent() override { ++builds; }
};

} // namespace

void tst_panel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    m_window = std::make_unique<TQuenzo_Main>(quietLinks());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_panel::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

ssq::Panel *tst_panel::openTestPanel()
{
    auto *panel = new CountingPanel(QStringLiteral("TestPanel"), QStringLiteral("测试面板"), m_window.get());
    m_window->openPanel(panel);
    return panel;
}

void tst_panel::panel_coversThePageAreaAndBlocksThePage()
{
    ssq::Panel *panel = openTestPanel();
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(m_window->openedPanel(), panel);
    // Between the top bar and the tab strip, the whole width.
    QCOMPARE(QRect(panel->mapTo(m_window.get(), QPoint(0, 0)), panel->size()), QRect(0, 50, 540, 874));
    QCOMPARE(panel->accessibleName(), QStringLiteral("测试面板"));
    QCOMPARE(panel->backButton()->text(), QStringLiteral("返回"));
    QVERIFY(!tabs()->currentWidget()->isEnabled());
    QVERIFY(panel->hasFocus());

    // The panel draws the window's background: no pixel is see-through.
    const QImage shot = panel->grab().toImage();
    QCOMPARE(qAlpha(shot.pixel(panel->width() / 2, panel->height() / 2)), 255);
    QCOMPARE(qAlpha(shot.pixel(1, panel->height() - 2)), 255);
}

void tst_panel::panel_closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("back button") << QStringLiteral("back");
    QTest::newRow("change of page") << QStringLiteral("tab");
    QTest::newRow("Ctrl+2") << QStringLiteral("ctrl2");
}

void tst_panel::panel_closes()
{
    QFETCH(QString, how);
    ssq::Panel *panel = openTestPanel();
    QTRY_VERIFY(panel->isVisible());
    if (how == u"esc")
        QTest::keyClick(panel, Qt::Key_Escape);
    else if (how == u"back")
        QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    else if (how == u"tab")
        tabs()->setCurrentIndex(TQuenzo_Main::HelpPage);
    else
        QTest::keyClick(m_window.get(), Qt::Key_2, Qt::ControlModifier);
    QVERIFY(!panel->isVisible());
    QCOMPARE(m_window->openedPanel(), nullptr);
    for (int page = 0; page < tabs()->count(); ++page)
        QVERIFY(tabs()->widget(page)->isEnabled());
}

void tst_panel::panel_buildsItsContentOnFirstOpenOnly()
{
    auto *panel = static_cast<CountingPanel *>(openTestPanel());
    QCOMPARE(panel->builds, 1);
    QTest::keyClick(panel, Qt::Key_Escape);
    m_window->openPanel(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->builds, 1);
}

void tst_panel::note_showsWithoutFocusAndGoes()
{
    QWidget *focused = QApplication::focusWidget();
    m_window->showNote(QStringLiteral("开奖历史已是最新"));
    auto *note = m_window->findChild<ssq::Note *>(QStringLiteral("Note"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("开奖历史已是最新"));
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(note->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Inside the page area.
    const QRect shown(note->mapTo(m_window.get(), QPoint(0, 0)), note->size());
    QVERIFY(QRect(0, 50, 540, 874).contains(shown));
    // Gone after about three seconds.
    QTest::qWait(2000);
    QVERIFY(note->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 3000);
}

void tst_panel::note_standsAboveAPanelsButtons()
{
    // As the correction panel is laid out: a text at the top, a row with
    // buttons in it at the top too, the choice's buttons at the bottom.
    auto *panel = new CountingPanel(QStringLiteral("TestPanel"), QStringLiteral("测试面板"), m_window.get());
    auto *layout = new QVBoxLayout(panel->body());
    layout->addWidget(new QLabel(QStringLiteral("2026096 期有两个版本，哪个是对的？")));
    layout->addWidget(new QPushButton(QStringLiteral("上移")));
    layout->addStretch(1);
    auto *keep = new QPushButton(QStringLiteral("保留原来的"));
    auto *replace = new QPushButton(QStringLiteral("用新的替换"));
    layout->addWidget(keep);
    layout->addWidget(replace);
    m_window->openPanel(panel);
    QTRY_VERIFY(panel->isVisible());

    m_window->showNote(QStringLiteral("官方开奖公告：新增 1 期，最新 2026097 期（2026-08-23）"));
    auto *note = m_window->findChild<ssq::Note *>(QStringLiteral("Note"));
    QVERIFY(note && note->isVisible());
    const QRect shown(note->mapTo(m_window.get(), QPoint(0, 0)), note->size());
    for (QPushButton *button : { keep, replace }) {
        const QRect place(button->mapTo(m_window.get(), QPoint(0, 0)), button->size());
        QVERIFY2(!shown.intersects(place), qPrintable(button->text()));
    }
    // Still over the panel, and low in it: the buttons near the top do not
    // push it up.
    const QRect panelPlace(panel->mapTo(m_window.get(), QPoint(0, 0)), panel->size());
    QVERIFY(panelPlace.contains(shown));
    QVERIFY(shown.top() > panelPlace.center().y());

    // With the panel closed, the note goes back to the foot of the page.
    QTest::keyClick(panel, Qt::Key_Escape);
    m_window->showNote(QStringLiteral("开奖历史已是最新"));
    const QRect alone(note->mapTo(m_window.get(), QPoint(0, 0)), note->size());
    QVERIFY(alone.bottom() > shown.bottom());
}

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ssq::Application app(argc, argv);
    tst_panel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panel.moc"

#include "ui/widgets/ballgrid.h"

#include <QSignalSpy>
#include <QTest>

using ssq::BallGrid;

namespace {

void clickRed(BallGrid &grid, int n)
{
    QTest::mouseClick(grid.redBall(n), Qt::LeftButton);
}

} // namespace

class TestBallGrid : public QObject {
    Q_OBJECT

private slots:
    void draw_sixRedsAndOneBlue()
    {
        BallGrid grid;
        grid.show();
        QSignalSpy changed(&grid, &BallGrid::selectionChanged);
        for (int n : { 31, 1, 4, 16, 22, 26 })
            clickRed(grid, n);
        QVERIFY(!grid.isComplete());
        clickRed(grid, 33); // a seventh red is refused
        QCOMPARE(grid.chosenReds(), (QStringList { u"01"_qs, u"04"_qs, u"16"_qs, u"22"_qs, u"26"_qs, u"31"_qs }));
        QTest::mouseClick(grid.blueBall(3), Qt::LeftButton);
        QTest::mouseClick(grid.blueBall(4), Qt::LeftButton); // the one blue moves
        QCOMPARE(grid.chosenBlues(), QStringList { u"04"_qs });
        QVERIFY(grid.isComplete());
        QCOMPARE(grid.selectionText(), u"01 04 16 22 26 31+04"_qs);
        QCOMPARE(changed.count(), 8);
        clickRed(grid, 4); // off again
        QVERIFY(!grid.isComplete());
    }

    void ticket_limitsAndBankers()
    {
        BallGrid grid;
        grid.setRedLimit(7, 20);
        grid.setBlueLimit(1, 16);
        grid.setBankerMode(true);
        grid.setBankerLimit(1, 2);
        grid.show();
        for (int n = 1; n <= 8; ++n)
            clickRed(grid, n);
        clickRed(grid, 1); // 拖 → 胆
        clickRed(grid, 2);
        clickRed(grid, 3); // a third banker is refused: 3 goes off
        QCOMPARE(grid.bankerReds(), (QStringList { u"01"_qs, u"02"_qs }));
        QCOMPARE(grid.chosenReds().size(), 7);
        QTest::mouseClick(grid.blueBall(1), Qt::LeftButton);
        QTest::mouseClick(grid.blueBall(2), Qt::LeftButton);
        QCOMPARE(grid.chosenBlues().size(), 2);
        QVERIFY(grid.isComplete());
        clickRed(grid, 1); // 胆 → off
        QCOMPARE(grid.bankerReds(), QStringList { u"02"_qs });
        QVERIFY(!grid.isComplete()); // six reds left
    }

    void selectionText_roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allTaken");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a draw") << u"31 01 04 16 22 26+04"_qs << true << u"01 04 16 22 26 31+04"_qs;
        QTest::newRow("out of range dropped") << u"01 04 16 22 26 34+17"_qs << false << u"01 04 16 22 26+"_qs;
        QTest::newRow("too many reds") << u"01 02 03 04 05 06 07+01"_qs << false << u"01 02 03 04 05 06+01"_qs;
    }
    void selectionText_roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(bool, allTaken);
        QFETCH(QString, shown);
        BallGrid grid;
        QCOMPARE(grid.setSelectionText(text), allTaken);
        QCOMPARE(grid.selectionText(), shown);
    }

    void keyboard_arrowsMoveSpaceToggles_accessibleNames()
    {
        BallGrid grid;
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.redBall(11)->setFocus();
        QTest::keyClick(grid.focusWidget(), Qt::Key_Right); // end of the row: stays
        QCOMPARE(grid.focusWidget(), grid.redBall(11));
        QTest::keyClick(grid.focusWidget(), Qt::Key_Down);
        QCOMPARE(grid.focusWidget(), grid.redBall(22));
        QTest::keyClick(grid.focusWidget(), Qt::Key_Down);
        QCOMPARE(grid.focusWidget(), grid.redBall(33));
        QTest::keyClick(grid.focusWidget(), Qt::Key_Down); // blue rows are 8 long
        QCOMPARE(grid.focusWidget(), grid.blueBall(8));
        QTest::keyClick(grid.focusWidget(), Qt::Key_Space);
        QCOMPARE(grid.chosenBlues(), QStringList { u"08"_qs });
        QCOMPARE(grid.redBall(7)->accessibleName(), u"红球 07"_qs);
        QCOMPARE(grid.blueBall(8)->accessibleName(), u"蓝球 08"_qs);
        QCOMPARE(grid.blueBall(8)->accessibleDescription(), u"已选"_qs);
    }
};

QTEST_MAIN(TestBallGrid)
#include "tst_ballgrid.moc"

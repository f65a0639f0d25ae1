#include "history/drawmerge.h"

#include <QTest>

class TestDrawMerge : public QObject {
    Q_OBJECT

private slots:
    void append_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QStringList>("incoming");
        QTest::addColumn<QStringList>("result");
        const QString a = QStringLiteral("2003001:2003-02-23…10 11 12 13 26 28+11");
        const QString b = QStringLiteral("2003002:2003-02-27…04 09 19 20 21 26+12");
        QTest::newRow("new records appended in order")
            << QStringList { a } << QStringList { b } << QStringList { a, b };
        QTest::newRow("record already held")
            << QStringList { a, b } << QStringList { a } << QStringList { a, b };
        QTest::newRow("twice in one batch: first wins")
            << QStringList {} << QStringList { b, a, b } << QStringList { b, a };
        QTest::newRow("letter case ignored, held spelling kept")
            << QStringList { QStringLiteral("2003001:Feb-23…x+11") }
            << QStringList { QStringLiteral("2003001:FEB-23…X+11") }
            << QStringList { QStringLiteral("2003001:Feb-23…x+11") };
        QTest::newRow("held duplicates stay as they are") << QStringList { a, QStringLiteral("junk"),
            a } << QStringList { b } << QStringList { a, QStringLiteral("junk"), a, b };
        // A lone surrogate compares as itself, whatever else the line holds.
        const QChar lone(0xDF32);
        QTest::newRow("lone surrogate, other letters differ in case")
            << QStringList { QStringLiteral("a") + lone } << QStringList { QStringLiteral("A") + lone }
            << QStringList { QStringLiteral("a") + lone };
        QTest::newRow("lone surrogate is not the replacement character")
            << QStringList { QStringLiteral("x\uFFFD") } << QStringList { QStringLiteral("X") + lone }
            << QStringList { QStringLiteral("x\uFFFD"), QStringLiteral("X") + lone };
        QTest::newRow("lone high surrogate at the end")
            << QStringList { QStringLiteral("B") + QChar(0xD801) }
            << QStringList { QStringLiteral("b") + QChar(0xD801) }
            << QStringList { QStringLiteral("B") + QChar(0xD801) };
        // U+10400 and U+10428 are one letter in two cases, outside the BMP.
        QTest::newRow("surrogate pair folds as one letter")
            << QStringList { QStringLiteral("\U00010400") + lone }
            << QStringList { QStringLiteral("\U00010428") + lone }
            << QStringList { QStringLiteral("\U00010400") + lone };
        QTest::newRow("empty line held")
            << QStringList { QString() } << QStringList { QString(), a } << QStringList { QString(), a };
    }
    void append()
    {
        QFETCH(QStringList, held);
        QFETCH(QStringList, incoming);
        QFETCH(QStringList, result);
        ssq::DrawMerge merge(held);
        for (const QString &r : incoming)
            merge.append(r);
        QCOMPARE(merge.lines(), result);
    }

    void append_reportsWhetherAdded()
    {
        ssq::DrawMerge merge({ QStringLiteral("abc") });
        QVERIFY(!merge.append(QStringLiteral("ABC")));
        QVERIFY(merge.append(QStringLiteral("abd")));
        QVERIFY(!merge.append(QStringLiteral("abd")));
    }
};

QTEST_GUILESS_MAIN(TestDrawMerge)
#include "tst_drawmerge.moc"

// The window's pictures in the resources: the raw twins that the build makes
// for fast decoding hold exactly the pixels of their PNG sources.

#include <QImage>
#include <QTest>

class tst_pictures : public QObject {
    Q_OBJECT

private slots:
    void rawTwin_holdsThePngsPixels_data();
    void rawTwin_holdsThePngsPixels();
};

void tst_pictures::rawTwin_holdsThePngsPixels_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("background") << QStringLiteral(":/background");
    QTest::newRow("background at 2x") << QStringLiteral(":/background@2x");
}

void tst_pictures::rawTwin_holdsThePngsPixels()
{
    QFETCH(QString, name);

    const QImage png(name + QStringLiteral(".png"));
    const QImage raw(name + QStringLiteral(".ppm"), "ppm");
    QVERIFY(!png.isNull());
    QVERIFY(!raw.isNull());
    QCOMPARE(raw.size(), png.size());
    QCOMPARE(raw.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
}

QTEST_GUILESS_MAIN(tst_pictures)
#include "tst_pictures.moc"

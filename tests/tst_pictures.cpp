// The window's pictures: the raw twin and the built-in pixels that the build
// makes, for fast start-up, hold exactly the pixels of their PNG sources.

#include "ui/widgets/builtinpictures.h"

#include <QImage>
#include <QTest>

class tst_pictures : public QObject {
    Q_OBJECT

private slots:
    void rawTwin_holdsThePngsPixels_data();
    void rawTwin_holdsThePngsPixels();
    void builtIn_holdsThePngsPixels_data();
    void builtIn_holdsThePngsPixels();
    void builtIn_isNullForOtherPictures();
};

void tst_pictures::rawTwin_holdsThePngsPixels_data()
{
    QTest::addColumn<QString>("name");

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

void tst_pictures::builtIn_holdsThePngsPixels_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("png");

    // The background is asked for by its raw twin's name.
    QTest::newRow("background") << QStringLiteral(":/background.ppm") << QStringLiteral(":/background.png");
    for (const char *name : { "ball_red", "ball_blue", "update", "icon" }) {
        const QString png = QStringLiteral(":/%1.png").arg(QLatin1String(name));
        QTest::newRow(name) << png << png;
    }
}

void tst_pictures::builtIn_holdsThePngsPixels()
{
    QFETCH(QString, path);
    QFETCH(QString, png);

    const QImage builtIn = ssq::builtInPicture(path);
    const QImage source(png);
    QVERIFY(!builtIn.isNull());
    QVERIFY(!source.isNull());
    QCOMPARE(builtIn.size(), source.size());
    // Compared as the painter draws them, premultiplied: a built-in picture
    // that lost its transparency, or its colours, differs.
    QCOMPARE(builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Nothing decoded or copied: the image reads the program's own memory.
    QCOMPARE(builtIn.constBits(), ssq::builtInPicture(path).constBits());
}

void tst_pictures::builtIn_isNullForOtherPictures()
{
    QVERIFY(ssq::builtInPicture(u":/background@2x.ppm").isNull());
    QVERIFY(ssq::builtInPicture(u":/appicon-256.png").isNull());
    QVERIFY(ssq::builtInPicture(u"").isNull());
}

QTEST_GUILESS_MAIN(tst_pictures)
#include "tst_pictures.moc"

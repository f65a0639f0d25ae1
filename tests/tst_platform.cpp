#include "draws/platform.h"

#include <QTest>

// The code page of files without a byte-order mark must be convertible on
// every build the program ships on, or no history file is ever read or
// written there.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void ansiCodePage_roundTripsADrawRecord();
    void ansiCodePage_flagsBytesItCannotDecode();
};

void TestPlatform::ansiCodePage_roundTripsADrawRecord()
{
    const QString record = QStringLiteral("2026096:2026-08-20…01 04 16 22 26 31+04\r\n");
    QStringEncoder encoder = ssq::platform::ansiEncoder();
    QVERIFY(encoder.isValid());
    const QByteArray bytes = encoder.encode(record);
    QVERIFY(!encoder.hasError());
#ifndef Q_OS_WIN
    // GBK, as a simplified-Chinese Windows writes it: the ellipsis is A1 AD.
    QCOMPARE(bytes,
        QByteArray("2026096:2026-08-20\xA1\xAD"
                   "01 04 16 22 26 31+04\r\n"));
#endif
    QStringDecoder decoder = ssq::platform::ansiDecoder(QStringConverter::Flag::Stateless);
    QVERIFY(decoder.isValid());
    QCOMPARE(QString(decoder.decode(bytes)), record);
    QVERIFY(!decoder.hasError());
}

void TestPlatform::ansiCodePage_flagsBytesItCannotDecode()
{
#ifdef Q_OS_WIN
    QSKIP("which bytes the system's code page rejects depends on the system");
#else
    QStringDecoder decoder = ssq::platform::ansiDecoder(QStringConverter::Flag::Stateless);
    QVERIFY(decoder.isValid());
    const QString text = decoder.decode(QByteArrayView("2026096:\x81", 9));
    QVERIFY(text.startsWith(QStringLiteral("2026096:")));
    QVERIFY(decoder.hasError());
#endif
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"

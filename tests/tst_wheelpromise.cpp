// The six promises a wheel is made for: their names, codes, explanations, and
// the reading of a promise as the command line and the files give it.
#include "wheel/wheelpromise.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<ssq::WheelPromise>)

class TestWheelPromise : public QObject {
    Q_OBJECT

private slots:
    void readPromise_readsTheSixAndNothingElse_data();
    void readPromise_readsTheSixAndNothingElse();
    void everyPromise_readsBackFromItsCodeAndName();
    void explanation_saysWhatThePlayerIsPromised_data();
    void explanation_saysWhatThePlayerIsPromised();
};

void TestWheelPromise::readPromise_readsTheSixAndNothingElse_data()
{
    using Read = std::optional<ssq::WheelPromise>;
    QTest::addColumn<QString>("text");
    QTest::addColumn<Read>("read");

    QTest::newRow("6:5") << u"6:5"_s << Read(ssq::WheelPromise { 6, 5 });
    QTest::newRow("full-width colon") << u"5：4"_s << Read(ssq::WheelPromise { 5, 4 });
    QTest::newRow("中4保4") << u"中4保4"_s << Read(ssq::WheelPromise { 4, 4 });
    QTest::newRow("spaces around") << u" 6:3 "_s << Read(ssq::WheelPromise { 6, 3 });
    QTest::newRow("no such promise") << u"6:2"_s << Read();
    QTest::newRow("t above m") << u"4:5"_s << Read();
    QTest::newRow("seven drawn") << u"7:5"_s << Read();
    QTest::newRow("no separator") << u"65"_s << Read();
    QTest::newRow("保 without 中") << u"6保5"_s << Read();
    QTest::newRow("中 with a colon") << u"中6:5"_s << Read();
    QTest::newRow("two digits") << u"6:55"_s << Read();
    QTest::newRow("empty") << QString() << Read();
}

void TestWheelPromise::readPromise_readsTheSixAndNothingElse()
{
    QFETCH(QString, text);
    QFETCH(std::optional<ssq::WheelPromise>, read);
    QCOMPARE(ssq::readPromise(text), read);
}

void TestWheelPromise::everyPromise_readsBackFromItsCodeAndName()
{
    for (const ssq::WheelPromise promise : ssq::kWheelPromises) {
        QVERIFY(ssq::isWheelPromise(promise));
        QCOMPARE(ssq::readPromise(ssq::promiseCode(promise)), promise);
        QCOMPARE(ssq::readPromise(ssq::promiseName(promise)), promise);
    }
    QVERIFY(!ssq::isWheelPromise({ 6, 6 }));
}

void TestWheelPromise::explanation_saysWhatThePlayerIsPromised_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("t");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("explanation");

    QTest::newRow("6:5") << 6 << 5 << u"中6保5"_s
                         << u"开出的 6 个红球都在号码池中时，至少有一注中 5 个红球"_s;
    QTest::newRow("6:3") << 6 << 3 << u"中6保3"_s
                         << u"开出的 6 个红球都在号码池中时，至少有一注中 3 个红球"_s;
    QTest::newRow("5:5") << 5 << 5 << u"中5保5"_s
                         << u"开出的红球至少有 5 个在号码池中时，至少有一注中其中 5 个红球"_s;
    QTest::newRow("5:4") << 5 << 4 << u"中5保4"_s
                         << u"开出的红球至少有 5 个在号码池中时，至少有一注中其中 4 个红球"_s;
}

void TestWheelPromise::explanation_saysWhatThePlayerIsPromised()
{
    QFETCH(int, m);
    QFETCH(int, t);
    QFETCH(QString, name);
    QFETCH(QString, explanation);
    QCOMPARE(ssq::promiseName({ m, t }), name);
    QCOMPARE(ssq::promiseExplanation({ m, t }), explanation);
}

QTEST_GUILESS_MAIN(TestWheelPromise)
#include "tst_wheelpromise.moc"

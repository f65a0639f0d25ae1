// The nine candidate filters: order, boundaries, and the earlier-draws search
// against a plain substring search of the joined history text.
#include "picker/fastfilters.h"
#include "picker/filters.h"

#include "tst_picker_support.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using pickertest::numbersOf;
using pickertest::twoDigits;
using ssq::Filter;

namespace {

const QString kNewest = u"02 09 15 20 28 33"_s;

// The history text as the filter is defined on: every line followed by CR LF.
QString joined(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    return text;
}

// Random six-number sets, as texts ascending.
QList<QStringList> randomCandidates(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<QStringList> candidates;
    while (candidates.size() < count) {
        QList<int> numbers;
        while (numbers.size() < 6) {
            const int n = random.bounded(1, 34);
            if (!numbers.contains(n))
                numbers.append(n);
        }
        std::sort(numbers.begin(), numbers.end());
        QStringList texts;
        for (int n : std::as_const(numbers))
            texts.append(twoDigits(n));
        candidates.append(texts);
    }
    return candidates;
}

// Every 17-character stretch of `text` that reads as a candidate red text.
QSet<QString> candidateTextsIn(const QString &text)
{
    QSet<QString> found;
    for (qsizetype at = 0; at + 17 <= text.size(); ++at) {
        const QStringList parts = text.mid(at, 17).split(u' ');
        if (parts.size() == 6 && ssq::candidateSet(parts) != 0)
            found.insert(text.mid(at, 17));
    }
    return found;
}

} // namespace

class TestPickerFilters : public QObject {
    Q_OBJECT

private slots:
    void workedExample_passesEveryFilter();
    void candidates_failAtTheirFilter_data();
    void candidates_failAtTheirFilter();
    void boundaries_data();
    void boundaries();
    void earlierDraws_data();
    void earlierDraws();
    void earlierDraws_sameAsSearchInJoinedText_data();
    void earlierDraws_sameAsSearchInJoinedText();
    void earlierDraws_followsAChangedList();
    void notACandidate_isRejected_data();
    void notACandidate_isRejected();
    void countProfiles_sameVerdictAsTheFilters();
};

void TestPickerFilters::workedExample_passesEveryFilter()
{
    const QStringList candidate = numbersOf(u"03 09 14 20 27 31"_s);
    const QStringList history { u"2026001:2026-01-01…03 09 14 20 27 32+05"_s,
        u"2026002:2026-01-03…02 09 15 20 28 33+11"_s };
    QCOMPARE(ssq::rejectingFilter(candidate, kNewest, history), Filter::None);
    QVERIFY(ssq::pass_filters(candidate, kNewest, history));
    QVERIFY(ssq::pass_filters(candidate, kNewest, {}));
}

void TestPickerFilters::candidates_failAtTheirFilter_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<Filter>("filter");

    QTest::newRow("和值: sum 72") << u"02 03 05 17 19 26"_s << Filter::Sum;
    QTest::newRow("奇偶: six even") << u"04 20 22 24 26 32"_s << Filter::OddEven;
    QTest::newRow("012路: five of remainder 0") << u"03 06 09 15 30 31"_s << Filter::Residues;
    QTest::newRow("连号: gaps 3 3 4 3 3") << u"12 15 18 22 25 28"_s << Filter::EqualGaps;
    QTest::newRow("位差: two medium gaps") << u"01 07 08 16 20 30"_s << Filter::GapSizes;
    QTest::newRow("头数: four begin with 1") << u"10 13 17 19 32 33"_s << Filter::TensDigits;
    QTest::newRow("尾数: three end with 2") << u"12 18 19 22 25 32"_s << Filter::UnitsDigits;
    QTest::newRow("重号: none in the newest draw") << u"06 07 18 21 22 31"_s << Filter::Repeats;
    QTest::newRow("历史: drawn before") << u"03 09 14 20 27 31"_s << Filter::History;

    // Candidates that fail two neighbouring filters: the first one decides.
    QTest::newRow("和值 before 奇偶") << u"05 17 23 27 30 33"_s << Filter::Sum;
    QTest::newRow("奇偶 before 012路") << u"01 07 08 13 19 31"_s << Filter::OddEven;
    QTest::newRow("012路 before 连号") << u"01 04 13 16 19 22"_s << Filter::Residues;
    QTest::newRow("连号 before 位差") << u"07 12 17 22 27 29"_s << Filter::EqualGaps;
    QTest::newRow("位差 before 头数") << u"18 19 20 22 23 25"_s << Filter::GapSizes;
    QTest::newRow("头数 before 尾数") << u"10 13 14 19 23 33"_s << Filter::TensDigits;
    QTest::newRow("尾数 before 重号") << u"01 11 12 18 31 32"_s << Filter::UnitsDigits;
    QTest::newRow("重号 before 历史") << u"06 07 18 21 22 31"_s << Filter::Repeats;
}

void TestPickerFilters::candidates_failAtTheirFilter()
{
    QFETCH(QString, candidate);
    QFETCH(Filter, filter);

    const QStringList history { u"2026001:2026-01-01…03 09 14 20 27 31+05"_s,
        u"2026002:2026-01-03…06 07 18 21 22 31+05"_s };
    QCOMPARE(ssq::rejectingFilter(numbersOf(candidate), kNewest, history), filter);
    QVERIFY(!ssq::pass_filters(numbersOf(candidate), kNewest, history));
}

// Each filter on its own, at the edges of what it lets through.
void TestPickerFilters::boundaries_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("newest");
    QTest::addColumn<bool>("passes");

    QTest::newRow("sum 75") << Filter::Sum << u"01 02 03 04 32 33"_s << kNewest << true;
    QTest::newRow("sum 74") << Filter::Sum << u"01 02 03 04 31 33"_s << kNewest << false;
    QTest::newRow("sum 129") << Filter::Sum << u"10 17 24 25 26 27"_s << kNewest << true;
    QTest::newRow("sum 130") << Filter::Sum << u"10 17 24 25 26 28"_s << kNewest << false;

    QTest::newRow("2 even") << Filter::OddEven << u"01 02 03 04 05 07"_s << kNewest << true;
    QTest::newRow("4 even") << Filter::OddEven << u"02 04 06 08 09 11"_s << kNewest << true;
    QTest::newRow("1 even") << Filter::OddEven << u"01 02 03 05 07 09"_s << kNewest << false;
    QTest::newRow("5 even") << Filter::OddEven << u"02 04 06 08 10 11"_s << kNewest << false;

    QTest::newRow("4 of remainder 0") << Filter::Residues << u"03 06 09 12 13 14"_s << kNewest << true;
    QTest::newRow("5 of remainder 0") << Filter::Residues << u"03 06 09 12 15 16"_s << kNewest << false;
    QTest::newRow("4 of remainder 1") << Filter::Residues << u"01 04 07 10 11 12"_s << kNewest << true;
    QTest::newRow("5 of remainder 2") << Filter::Residues << u"02 05 08 11 14 15"_s << kNewest << false;

    QTest::newRow("3 equal gaps together") << Filter::EqualGaps << u"01 02 03 04 20 30"_s << kNewest << true;
    QTest::newRow("3 equal gaps apart (3 7 3 10 3)")
        << Filter::EqualGaps << u"03 06 13 16 26 29"_s << kNewest << true;
    QTest::newRow("4 equal gaps (3 3 4 3 3)")
        << Filter::EqualGaps << u"12 15 18 22 25 28"_s << kNewest << false;
    QTest::newRow("4 equal gaps (28 last)")
        << Filter::EqualGaps << u"01 02 03 04 05 33"_s << kNewest << false;
    QTest::newRow("5 equal gaps") << Filter::EqualGaps << u"01 03 05 07 09 11"_s << kNewest << false;

    QTest::newRow("3 small 1 medium 1 large")
        << Filter::GapSizes << u"01 02 03 10 21 22"_s << kNewest << true;
    QTest::newRow("4 small 1 medium") << Filter::GapSizes << u"03 09 14 20 27 31"_s << kNewest << true;
    QTest::newRow("4 small 1 large") << Filter::GapSizes << u"01 02 03 04 20 22"_s << kNewest << true;
    QTest::newRow("gap 6 is small (6 7 1 1 1)")
        << Filter::GapSizes << u"01 07 14 15 16 17"_s << kNewest << true;
    QTest::newRow("gap 7 is medium (7 1 1 1 1)")
        << Filter::GapSizes << u"01 08 09 10 11 12"_s << kNewest << true;
    QTest::newRow("gap 10 is medium (10 11 1 1 1)")
        << Filter::GapSizes << u"01 11 22 23 24 25"_s << kNewest << true;
    QTest::newRow("gap 11 is large (11 7 1 1 1)")
        << Filter::GapSizes << u"01 12 19 20 21 22"_s << kNewest << true;
    QTest::newRow("3 small 2 medium") << Filter::GapSizes << u"01 02 03 04 12 20"_s << kNewest << false;
    QTest::newRow("3 small 2 large") << Filter::GapSizes << u"01 02 03 04 16 28"_s << kNewest << false;
    QTest::newRow("5 small") << Filter::GapSizes << u"01 02 03 04 05 06"_s << kNewest << false;
    QTest::newRow("2 small 2 medium 1 large")
        << Filter::GapSizes << u"01 02 03 10 17 33"_s << kNewest << false;

    QTest::newRow("3 from 01-09") << Filter::TensDigits << u"01 05 09 15 25 33"_s << kNewest << true;
    QTest::newRow("4 from 01-09") << Filter::TensDigits << u"01 05 07 09 25 33"_s << kNewest << false;
    QTest::newRow("3 from 30-33") << Filter::TensDigits << u"01 15 25 30 31 33"_s << kNewest << true;
    QTest::newRow("4 from 30-33") << Filter::TensDigits << u"01 15 30 31 32 33"_s << kNewest << false;

    QTest::newRow("03 and 13") << Filter::UnitsDigits << u"03 13 20 25 31 32"_s << kNewest << true;
    QTest::newRow("03, 13 and 23") << Filter::UnitsDigits << u"03 13 23 25 31 32"_s << kNewest << false;
    QTest::newRow("10, 20 and 30") << Filter::UnitsDigits << u"01 10 20 25 30 32"_s << kNewest << false;

    QTest::newRow("no repeat") << Filter::Repeats << u"01 03 04 05 06 07"_s << kNewest << false;
    QTest::newRow("1 repeat") << Filter::Repeats << u"02 03 04 05 06 07"_s << kNewest << true;
    QTest::newRow("3 repeats") << Filter::Repeats << u"02 09 15 16 17 18"_s << kNewest << true;
    QTest::newRow("4 repeats") << Filter::Repeats << u"02 09 15 20 21 22"_s << kNewest << false;
    QTest::newRow("empty newest red text") << Filter::Repeats << u"02 09 15 20 21 22"_s << QString() << false;
    QTest::newRow("numbers inside a longer text count")
        << Filter::Repeats << u"01 03 04 05 06 23"_s << u"0123"_s << true;
}

void TestPickerFilters::boundaries()
{
    QFETCH(Filter, filter);
    QFETCH(QString, candidate);
    QFETCH(QString, newest);
    QFETCH(bool, passes);

    QCOMPARE(ssq::passesFilter(filter, numbersOf(candidate), newest, {}), passes);
}

void TestPickerFilters::earlierDraws_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("passes");

    const QString c = u"03 09 14 20 27 31"_s;
    QTest::newRow("empty history") << QStringList() << c << true;
    QTest::newRow("record with this red field") << QStringList { u"2003001:2003-02-23…10 11 12 13 26 28+11"_s,
        u"2026001:2026-01-01…03 09 14 20 27 31+05"_s }
                                                << c << false;
    QTest::newRow("same numbers in another order")
        << QStringList { u"2026001:2026-01-01…09 03 14 20 27 31+05"_s } << c << true;
    QTest::newRow("five of the six") << QStringList { u"2026001:2026-01-01…03 09 14 20 27 32+05"_s } << c
                                     << true;
    QTest::newRow("red field and blue do not join")
        << QStringList { u"2026001:2026-01-01…01 02 03 04 05 06+07"_s } << u"02 03 04 05 06 07"_s << true;
    QTest::newRow("bare red text") << QStringList { c } << c << false;
    QTest::newRow("inside other text") << QStringList { u"x03 09 14 20 27 31y"_s } << c << false;
    QTest::newRow("after another number") << QStringList { u"01 03 09 14 20 27 31"_s } << c << false;
    QTest::newRow("record with one character more")
        << QStringList { u"2026001:2026-01-01…03 09 14 20 27 31+05 "_s } << c << false;
    QTest::newRow("record with a shifted red field")
        << QStringList { u"2026001:2026-01-1…03 09 14 20 27 31+05"_s } << c << false;
    QTest::newRow("split over two lines")
        << QStringList { u"2026001:2026-01-01…03 09 14"_s, u"20 27 31+05"_s } << c << true;
    QTest::newRow("tabs instead of spaces") << QStringList { u"03\t09\t14\t20\t27\t31"_s } << c << true;
    QTest::newRow("full-width digits") << QStringList { u"０３ ０９ １４ ２０ ２７ ３１"_s } << c << true;
    QTest::newRow("empty lines") << QStringList { QString(), QString() } << c << true;
}

void TestPickerFilters::earlierDraws()
{
    QFETCH(QStringList, history);
    QFETCH(QString, candidate);
    QFETCH(bool, passes);

    QCOMPARE(ssq::passesFilter(Filter::History, numbersOf(candidate), kNewest, history), passes);
    // The definition, to be sure the table above says what the filter means.
    QCOMPARE(!joined(history).contains(candidate), passes);
}

void TestPickerFilters::earlierDraws_sameAsSearchInJoinedText_data()
{
    QTest::addColumn<QStringList>("history");

    if (const auto real = pickertest::loadRealHistory())
        QTest::newRow("real history") << real->lines;

    // Lines of number texts with now and then another separator, so that many
    // stretches read like red texts and many nearly do.
    QRandomGenerator random(20260820);
    QStringList noise;
    for (int line = 0; line < 400; ++line) {
        QString text;
        const int numbers = random.bounded(1, 14);
        int value = random.bounded(1, 12);
        for (int i = 0; i < numbers; ++i) {
            if (i > 0) {
                const int pick = random.bounded(20);
                text += pick == 0 ? u"+"_s : pick == 1 ? u"  "_s : pick == 2 ? u"…"_s : u" "_s;
            }
            value += random.bounded(-3, 8);
            if (value < 0 || value > 35)
                value = random.bounded(1, 10);
            text += twoDigits(value);
        }
        noise.append(text);
    }
    QTest::newRow("noise") << noise;

    QStringList mixed { u"2026001:2026-01-01…03 09 14 20 27 31+05"_s,
        u"2026002:2026-01-03…01 02 03 04 05 06+07"_s, u"01 02 03 04 05 06 07 08"_s,
        u"2026003:2026-01-05…33 22 11 05 04 03+01"_s, u"xx 10 11 12 13 14 15 16 17 18 19"_s };
    QTest::newRow("records and stray lines") << mixed;
}

void TestPickerFilters::earlierDraws_sameAsSearchInJoinedText()
{
    QFETCH(QStringList, history);

    const QString text = joined(history);
    QList<QStringList> candidates = randomCandidates(3000, 7);
    for (const QString &found : candidateTextsIn(text))
        candidates.append(found.split(u' '));

    int inHistory = 0;
    const ssq::EarlierDraws earlier(history);
    for (const QStringList &candidate : std::as_const(candidates)) {
        const bool expected = text.contains(candidate.join(u' '));
        inHistory += expected;
        const ssq::RedSet set = ssq::candidateSet(candidate);
        if (earlier.contains(set) != expected)
            QFAIL(qPrintable(u"wrong answer for "_s + candidate.join(u' ')));
    }
    QVERIFY(inHistory > 0);
}

void TestPickerFilters::earlierDraws_followsAChangedList()
{
    const QStringList candidate = numbersOf(u"03 09 14 20 27 31"_s);
    QStringList history { u"2026001:2026-01-01…01 02 03 04 05 06+07"_s };
    QVERIFY(ssq::passesFilter(Filter::History, candidate, kNewest, history));

    history.append(u"2026002:2026-01-03…03 09 14 20 27 31+05"_s);
    QVERIFY(!ssq::passesFilter(Filter::History, candidate, kNewest, history));

    history[1] = u"2026002:2026-01-03…03 09 14 20 27 32+05"_s;
    QVERIFY(ssq::passesFilter(Filter::History, candidate, kNewest, history));

    QStringList copy = history;
    copy.removeLast();
    copy.append(u"2026002:2026-01-03…03 09 14 20 27 31+05"_s);
    QVERIFY(!ssq::passesFilter(Filter::History, candidate, kNewest, copy));
    QVERIFY(ssq::passesFilter(Filter::History, candidate, kNewest, history));
}

void TestPickerFilters::notACandidate_isRejected_data()
{
    QTest::addColumn<QStringList>("candidate");

    QTest::newRow("five numbers") << numbersOf(u"03 09 14 20 27"_s);
    QTest::newRow("seven numbers") << numbersOf(u"03 09 14 20 27 31 32"_s);
    QTest::newRow("not ascending") << numbersOf(u"09 03 14 20 27 31"_s);
    QTest::newRow("twice the same") << numbersOf(u"03 09 09 20 27 31"_s);
    QTest::newRow("34") << numbersOf(u"03 09 14 20 27 34"_s);
    QTest::newRow("00") << numbersOf(u"00 09 14 20 27 31"_s);
    QTest::newRow("one digit") << numbersOf(u"3 09 14 20 27 31"_s);
}

void TestPickerFilters::notACandidate_isRejected()
{
    QFETCH(QStringList, candidate);
    QCOMPARE(ssq::rejectingFilter(candidate, kNewest, {}), Filter::NotACandidate);
    QVERIFY(!ssq::pass_filters(candidate, kNewest, {}));
}

// Every six-number set, against the filters one by one: the counted form used
// to walk all candidates must agree, and so must its sum over parts.
void TestPickerFilters::countProfiles_sameVerdictAsTheFilters()
{
    const ssq::EarlierDraws none(QStringList {});
    const ssq::RedSet newestSets[]
        = { ssq::numbersInText(kNewest), ssq::numbersInText(u"01 02 03 04 05 06"_s) };
    int passing = 0;
    for (ssq::RedSet newest : newestSets) {
        int n[6];
        for (n[0] = 1; n[0] <= 28; ++n[0])
            for (n[1] = n[0] + 1; n[1] <= 29; ++n[1])
                for (n[2] = n[1] + 1; n[2] <= 30; ++n[2])
                    for (n[3] = n[2] + 1; n[3] <= 31; ++n[3])
                        for (n[4] = n[3] + 1; n[4] <= 32; ++n[4])
                            for (n[5] = n[4] + 1; n[5] <= 33; ++n[5]) {
                                const ssq::RedSet a = ssq::redBit(n[0]) | ssq::redBit(n[3]);
                                const ssq::RedSet b = ssq::redBit(n[1]) | ssq::redBit(n[5]);
                                const ssq::RedSet c = ssq::redBit(n[2]) | ssq::redBit(n[4]);
                                const bool expected
                                    = ssq::rejectingFilter(a | b | c, newest, none) == Filter::None;
                                passing += expected;
                                const ssq::CountProfile sum = ssq::countProfile(a, newest)
                                    + ssq::countProfile(b, newest) + ssq::countProfile(c, newest);
                                if (ssq::passesFiltersBeforeHistory(a | b | c, newest) != expected
                                    || (ssq::countsPass(sum) && ssq::gapsPass(a | b | c)) != expected)
                                    QFAIL(qPrintable(ssq::redText(a | b | c)));
                            }
    }
    QVERIFY(passing > 0);
}

QTEST_GUILESS_MAIN(TestPickerFilters)
#include "tst_picker_filters.moc"

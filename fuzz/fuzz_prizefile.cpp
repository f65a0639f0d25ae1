// The prize file as any editor or broken disk may leave it: the reader skips
// what it cannot take, and what it takes is written back to the same draws.
//
// Input: the file's bytes.

#include "fuzzcheck.h"

#include "history/prizefile.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ssq::PrizeBook book = ssq::readPrizeText(QByteArrayView(data, qsizetype(size)));
    for (auto it = book.cbegin(); it != book.cend(); ++it) {
        const ssq::DrawPrizes &prizes = it.value();
        // Filed under its own issue, seven digits from 2003 to 2100.
        FUZZ_CHECK(it.key() == prizes.issue);
        FUZZ_CHECK(prizes.issue >= 2003000 && prizes.issue <= 2100999);
        FUZZ_CHECK(!prizes.sales || *prizes.sales >= 0);
        FUZZ_CHECK(!prizes.pool || *prizes.pool >= 0);
        for (const ssq::DrawPrizeTier &tier : prizes.tiers) {
            FUZZ_CHECK(!tier.winners || *tier.winners >= 0);
            FUZZ_CHECK(!tier.amount || *tier.amount >= 0);
        }
    }
    // What was read is written and read back unchanged, unknowns included,
    // so a merge never alters the draws it keeps.
    const QByteArray text = ssq::prizeText(book);
    FUZZ_CHECK(ssq::readPrizeText(text) == book);
    FUZZ_CHECK(ssq::prizeText(ssq::readPrizeText(text)) == text);
    return 0;
}

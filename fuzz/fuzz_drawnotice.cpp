// An answer of the official draw-notice service, as any server may send it:
// the reader must never take a draw that cannot be, nor half an answer.
//
// Input: the Content-Type header's value up to the first line feed, then the
// body's bytes.

#include "fuzzcheck.h"

#include "draws/drawline.h"
#include "history/drawnotice.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QString contentType = lineEnd < 0 ? QString() : QString::fromUtf8(input.first(lineEnd));
    const QByteArrayView body = lineEnd < 0 ? input : input.sliced(lineEnd + 1);

    const ssq::DrawNotice notice = ssq::readDrawNotice(body, contentType);
    if (!notice.reason.isEmpty()) {
        // A refused answer gives nothing, and says so in the user's words.
        FUZZ_CHECK(notice.draws.isEmpty());
        FUZZ_CHECK(notice.reason.startsWith(QStringLiteral("官方开奖公告")));
        return 0;
    }
    int previous = 0;
    for (const ssq::NoticeDraw &draw : notice.draws) {
        // Every draw is a record the history file can hold, oldest first.
        const std::optional<ssq::DrawRecord> record = ssq::drawFromRecord(draw.record);
        FUZZ_CHECK(record.has_value());
        FUZZ_CHECK(record->issue.toInt() == draw.prizes.issue);
        FUZZ_CHECK(draw.prizes.issue > previous);
        previous = draw.prizes.issue;

        FUZZ_CHECK(!draw.prizes.sales || *draw.prizes.sales >= 0);
        FUZZ_CHECK(!draw.prizes.pool || *draw.prizes.pool >= 0);
        for (const ssq::DrawPrizeTier &tier : draw.prizes.tiers) {
            FUZZ_CHECK(!tier.winners || *tier.winners >= 0);
            FUZZ_CHECK(!tier.amount || *tier.amount >= 0);
        }
    }
    return 0;
}

// A page of 500彩票网's history table, as any server may send it: the reader
// must never take a draw that cannot be, nor half a page, and must free
// all that libxml2 built for it.
//
// Input: the Content-Type header's value up to the first line feed, then the
// page's bytes.

#include "noticecheck.h"

#include "history/table500.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzAnswer answer = answerOf(data, size);
    const ssq::DrawNotice notice = ssq::readTable500(answer.body, answer.contentType);
    checkNotice(notice, ssq::kTable500Name);
    // The parser keeps no state from one page to the next.
    const ssq::DrawNotice again = ssq::readTable500(answer.body, answer.contentType);
    FUZZ_CHECK(again.reason == notice.reason && again.draws == notice.draws);
    return 0;
}

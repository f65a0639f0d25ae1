// An answer of the official draw-notice service, as any server may send it:
// the reader must never take a draw that cannot be, nor half an answer.
//
// Input: the Content-Type header's value up to the first line feed, then the
// body's bytes.

#include "noticecheck.h"

#include "history/drawnotice.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzAnswer answer = answerOf(data, size);
    checkNotice(ssq::readDrawNotice(answer.body, answer.contentType), u"官方开奖公告");
    return 0;
}

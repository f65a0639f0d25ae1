// 17500's whole-history file, as any server may send it: the reader must
// never take a draw that cannot be, nor half a file, and a file read whole
// gives at least one draw.
//
// Input: the Content-Type header's value up to the first line feed, then the
// file's bytes.

#include "noticecheck.h"

#include "history/text17500.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzAnswer answer = answerOf(data, size);
    const ssq::DrawNotice notice = ssq::readText17500(answer.body, answer.contentType);
    checkNotice(notice, ssq::kText17500Name);
    FUZZ_CHECK(notice.reason.isEmpty() == !notice.draws.isEmpty());
    return 0;
}

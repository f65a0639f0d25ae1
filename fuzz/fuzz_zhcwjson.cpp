// An answer of 中彩网, as any server may send it, plain or wrapped in a
// callback: the reader must never take a draw that cannot be, nor half an
// answer.
//
// Input: the Content-Type header's value up to the first line feed, then the
// body's bytes.

#include "noticecheck.h"

#include "history/zhcwjson.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzAnswer answer = answerOf(data, size);
    checkNotice(ssq::readZhcwJson(answer.body, answer.contentType), ssq::kZhcwName);
    return 0;
}

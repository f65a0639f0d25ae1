#pragma once

#include <QString>

#include <functional>

// Running a piece of a test in a child process, where it may change
// process-wide limits or mounts without touching the test process.
namespace childprocess {

// What a child's body returns when this machine cannot set up what it needs;
// the test reports a skip.
constexpr int kCannotSetUp = 77;

// Runs body in a forked child and returns its exit code, or -1 when the child
// did not exit normally (killed by a signal) or could not be started. The
// child leaves by _exit(), so nothing of the test process is torn down twice.
int run(const std::function<int()> &body);

// In the child: limits the size of any file it writes to `bytes`. A write past
// the limit fails with EFBIG instead of killing the process.
bool limitFileSize(qint64 bytes);
// In the child: lifts the limit again.
bool unlimitFileSize();

// In the child: mounts an empty tmpfs of `bytes` over `folder`, seen only by
// this child (a mount namespace of its own, in a user namespace of its own
// when the child lacks the right to mount). False when the system allows
// neither.
bool mountSmallFilesystem(const QString &folder, qint64 bytes);

} // namespace childprocess

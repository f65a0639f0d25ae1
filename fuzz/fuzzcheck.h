#pragma once

#include <cstdio>
#include <cstdlib>

// A promise of the code under test that an input broke. Aborting makes
// libFuzzer keep the input as a crash file, which replays the failure.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

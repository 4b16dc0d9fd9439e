#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: a breach stops the run like a crash, so that
// libFuzzer keeps the input that shows it.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

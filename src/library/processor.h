#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
/// The byte scans have a form compiled for AVX2, chosen where the processor has it.
#define VMU_AVX2_SCANS 1
#include <immintrin.h>
#endif

namespace vmu {

#if defined(VMU_AVX2_SCANS)
/// Whether the processor running the program has AVX2.
inline bool ProcessorHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
#endif

}  // namespace vmu

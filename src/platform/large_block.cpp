#include "platform/large_block.h"

#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#endif

namespace vmu {
namespace {

#if defined(__linux__)
/// The size of a huge page on the processors the program runs on.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#endif

}  // namespace

LargeBlock::LargeBlock(std::size_t size)
{
#if defined(__linux__)
    // Mapped one huge page larger than asked, so that a start on a huge page's boundary is
    // within it; the system gives huge pages only to whole, aligned ones.
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    m_mapped = rounded + kHugePage;
    m_mapping =
        ::mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_mapping == MAP_FAILED) {
        m_mapping = nullptr;
        m_mapped = 0;
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(m_mapping);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    m_data = static_cast<char*>(m_mapping) + (aligned - start);
    m_size = rounded;
    // Only a hint: a system that gives no huge pages gives ordinary ones.
    ::madvise(m_data, m_size, MADV_HUGEPAGE);
#else
    m_data = new char[size];
    m_size = size;
#endif
}

LargeBlock::~LargeBlock()
{
    release();
}

LargeBlock::LargeBlock(LargeBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_mapping(std::exchange(other.m_mapping, nullptr)),
      m_mapped(std::exchange(other.m_mapped, 0))
{
}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapping = std::exchange(other.m_mapping, nullptr);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}

void LargeBlock::release()
{
#if defined(__linux__)
    if (m_mapping != nullptr) {
        ::munmap(m_mapping, m_mapped);
    }
#else
    delete[] m_data;
#endif
    m_data = nullptr;
    m_size = 0;
    m_mapping = nullptr;
    m_mapped = 0;
}

}  // namespace vmu

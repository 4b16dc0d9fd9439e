#pragma once

#include <cstddef>

namespace vmu {

/// A block of memory that many small texts are kept in together, for as long as the object
/// lives. Where the system gives huge pages on request (Linux), the block asks for them: the
/// megabytes of a large contents page then cost a few hundred page faults instead of tens of
/// thousands. Elsewhere it is ordinary memory.
class LargeBlock {
public:
    /// The size blocks are made in when nothing asks for more.
    static constexpr std::size_t kSize = std::size_t{8} << 20;

    /// A block of at least size bytes; its contents are undefined.
    explicit LargeBlock(std::size_t size = kSize);
    ~LargeBlock();
    LargeBlock(LargeBlock&& other) noexcept;
    LargeBlock& operator=(LargeBlock&& other) noexcept;
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void release();

    char* m_data = nullptr;
    std::size_t m_size = 0;
    /// What was mapped, when the block is a mapping of its own (its start and length).
    void* m_mapping = nullptr;
    std::size_t m_mapped = 0;
};

}  // namespace vmu

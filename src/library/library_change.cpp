/*
 * Takes the library lock on construction and releases it on destruction, but only if it was
 * obtained.
 */
#include "library/library_change.h"

#include "platform/i_file_system.h"

namespace vmu {

LibraryChange::LibraryChange(IFileSystem& fs, std::string root, int waitMs)
    : m_fs(fs), m_root(std::move(root)), m_held(m_fs.lockLibrary(m_root, waitMs))
{
}

LibraryChange::~LibraryChange()
{
    if (m_held) {
        m_fs.unlockLibrary(m_root);
    }
}

}  // namespace vmu

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vmu {

class TextFiles;

/// The descriptor a module folder is listed by, in the code page bytes stored on disk.
struct ModuleDescriptor {
    std::string bytes;
    /// The list the folder stands in: 0 for the installed descriptor, 1 for the reserve one.
    std::uint8_t pane = 0;
};

/// The descriptor that decides where a module folder is listed: the installed one whenever it
/// is not empty, else the reserve one; nothing when both are empty or missing, and the folder
/// is then in neither list. Read as ReadDescriptorBytes reads it (the obsolete category line
/// repaired, nothing converted), and the reserve one only when the installed one is empty.
std::optional<ModuleDescriptor> ReadModuleDescriptor(const TextFiles& files,
                                                     const std::string& module);

}  // namespace vmu

#include "listing/module_descriptor.h"

#include "library/descriptor_reader.h"

namespace vmu {

std::optional<ModuleDescriptor> ReadModuleDescriptor(const TextFiles& files,
                                                     const std::string& module)
{
    for (std::uint8_t pane = 0; pane < 2; ++pane) {
        std::string bytes = ReadDescriptorBytes(files, module, pane);
        if (!bytes.empty()) {
            return ModuleDescriptor{std::move(bytes), pane};
        }
    }
    return std::nullopt;
}

}  // namespace vmu

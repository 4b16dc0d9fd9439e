#pragma once

#include <string>

namespace vmu {

/// The per-user settings store: one string under an application, a section and a key.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual std::string read(const std::string& application, const std::string& section,
                             const std::string& key, const std::string& defaultValue) = 0;
    /// False when the value could not be stored.
    virtual bool write(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& value) = 0;
};

}  // namespace vmu

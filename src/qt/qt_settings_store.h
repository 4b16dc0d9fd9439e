#pragma once

#include "platform/i_settings_store.h"

namespace vmu {

/// The per-user settings through QSettings: the application names the settings file (under
/// the organisation "VMU"), the section is a group in it.
class QtSettingsStore final : public ISettingsStore {
public:
    std::string read(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& defaultValue) override;
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;
};

}  // namespace vmu

/*
 * Keeps settings in one public map instead of on disk, so a test can fill it beforehand, look at
 * it afterwards, and switch writes to failing.
 */
#pragma once

#include <map>
#include <string>

#include "platform/i_settings_store.h"

namespace vmu::test {

/// A settings store in memory, keyed "application/section/key".
class MemorySettingsStore final : public ISettingsStore {
public:
    std::map<std::string, std::string> values;
    bool writeSucceeds = true;

    std::string read(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& defaultValue) override
    {
        const auto it = values.find(application + "/" + section + "/" + key);
        return it == values.end() ? defaultValue : it->second;
    }
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override
    {
        // A refused write leaves the map untouched, so a later read still gives the earlier value
        // or the default.
        if (!writeSucceeds) {
            return false;
        }
        values[application + "/" + section + "/" + key] = value;
        return true;
    }
};

}  // namespace vmu::test

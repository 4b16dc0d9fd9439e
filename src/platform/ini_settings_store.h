#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/i_settings_store.h"

namespace vmu {

/// The string under `key` in `[group]` of the bytes of an INI file as Qt's QSettings writes
/// it (UTF-8, its quoting and escapes); none when the key is missing or holds no single string.
std::optional<std::string> ReadIniString(std::string_view file, std::string_view group,
                                         std::string_view key);

/// The file in which QSettings keeps an application's settings for the user on POSIX:
/// `$XDG_CONFIG_HOME/<organisation>/<application>.conf`, else under `~/.config`.
std::string UserIniFile(const std::string& organisation, const std::string& application);

/// The settings the window keeps, read without the toolkit: the same file, the same names,
/// the same values. It writes nothing, so it serves only those who only read.
class IniSettingsStore final : public ISettingsStore {
public:
    explicit IniSettingsStore(std::string organisation) : m_organisation(std::move(organisation)) {}

    std::string read(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& defaultValue) override;
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;

private:
    std::string m_organisation;
};

}  // namespace vmu

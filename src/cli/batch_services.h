#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/i_beeper.h"
#include "platform/i_busy_indicator.h"
#include "platform/i_settings_store.h"
#include "platform/i_shell.h"

namespace vmu::cli {

/// The shell of a command: nothing is opened or started, the requests are only kept.
class SilentShell final : public IShell {
public:
    std::vector<std::string> opened;
    std::vector<std::string> started;

    bool openDocument(const std::string& path) override
    {
        opened.push_back(path);
        return true;
    }
    bool startProgram(const std::string& program, const std::vector<std::string>&,
                      const std::string&, WindowStyle) override
    {
        started.push_back(program);
        return true;
    }
};

/// The beep of a command: the window's signal that it refused, counted.
class RefusalBeeper final : public IBeeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

/// No hourglass on a terminal.
class NoBusyIndicator final : public IBusyIndicator {
public:
    void begin() override {}
    void progress(std::size_t, std::size_t) override {}
    void end() override {}
};

/// A settings store whose values are read but never changed.
class ReadOnlySettingsStore final : public ISettingsStore {
public:
    explicit ReadOnlySettingsStore(ISettingsStore& store) : m_store(store) {}

    std::string read(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& defaultValue) override
    {
        return m_store.read(application, section, key, defaultValue);
    }
    bool write(const std::string&, const std::string&, const std::string&,
               const std::string&) override
    {
        return false;
    }

private:
    ISettingsStore& m_store;
};

/// A settings store that holds nothing: every read gives the default.
class EmptySettingsStore final : public ISettingsStore {
public:
    std::string read(const std::string&, const std::string&, const std::string&,
                     const std::string& defaultValue) override
    {
        return defaultValue;
    }
    bool write(const std::string&, const std::string&, const std::string&,
               const std::string&) override
    {
        return false;
    }
};

}  // namespace vmu::cli

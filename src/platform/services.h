#pragma once

namespace vmu {

class IFileSystem;
class IDialogs;
class IShell;
class ISettingsStore;
class IUserInfo;
class IBeeper;
class IBusyIndicator;

/// Everything the core takes from the outside, handed in once.
struct Services {
    IFileSystem& fs;
    IDialogs& dialogs;
    IShell& shell;
    ISettingsStore& settings;
    IUserInfo& user;
    IBeeper& beeper;
    IBusyIndicator& busy;
};

}  // namespace vmu

#pragma once

#include <optional>
#include <string>

namespace vmu {

class IDialogs;
class IFileSystem;
class ISettingsStore;

/// The chooser's text at a start that knows no library: what the program needs, after the
/// remembered library that is no longer there when there was one.
std::string FirstStartText(const std::string& rememberedGone);

/// The library the window opens on: the one ResolveLibrary finds, else the one the user picks
/// in the chooser, which is then remembered. Only a picked library changes a setting: --root
/// and the program's folder are taken as they are. Nothing when the user cancels the chooser,
/// and then nothing has been written.
std::optional<std::string> StartLibrary(IFileSystem& fs, IDialogs& dialogs,
                                        ISettingsStore& settings,
                                        const std::optional<std::string>& rootOption,
                                        const std::string& programFolder);

}  // namespace vmu

#include "launch/launch_host.h"

#include <optional>
#include <vector>

#include "launch/launch_texts.h"
#include "launch/windows_program.h"
#include "library/atomic_replace.h"
#include "library/code_page_1251.h"
#include "library/key_lines.h"
#include "library/library_change.h"
#include "library/text.h"
#include "library/utf8.h"
#include "platform/i_dialogs.h"
#include "platform/i_file_system.h"
#include "platform/i_settings_store.h"
#include "platform/i_shell.h"
#include "platform/path_join.h"
#include "platform/shell_texts.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

namespace texts = launch_texts;

constexpr std::string_view kExe = ".exe";
/// Starts Windows programs on other systems; looked for along PATH.
constexpr const char* kWine = "wine";

bool ExistsInRoot(frmMain& w, const std::string& name)
{
    // A folder of that name is no executable: isFile is false for it.
    return w.services.fs.isFile(JoinPath(w.RootPath, name));
}

/// Asks until the answer names a file in the root folder; nothing when the user gives up.
std::optional<std::string> AskForExeName(frmMain& w, const std::string& stored)
{
    std::string suggestion = stored == texts::kNoExeName ? texts::kSuggestedExeName : stored;
    for (;;) {
        const std::optional<std::string> answer = w.services.dialogs.inputBox(
            texts::kFindProgramPrompt, texts::kFindProgramTitle, suggestion);
        if (!answer || answer->empty()) {
            return std::nullopt;
        }
        suggestion = CompleteExeName(*answer);
        if (ExistsInRoot(w, suggestion)) {
            return suggestion;
        }
    }
}

/// A file's bytes before the launch record changes it, so that it can be put back: `bytes`
/// is empty for a missing file. False for a file that is there but cannot be read, which is
/// then left alone.
bool ReadPrevious(IFileSystem& fs, const std::string& path, std::optional<std::string>& bytes)
{
    bytes.reset();
    if (fs.isDirectory(path)) {
        return false;
    }
    bytes = fs.readOrdinaryFile(path);
    if (bytes) {
        return true;
    }
    // Missing is the one case left to write: a file hidden from the directory search still
    // carries attributes, and an ordinary one here could not be read.
    return !fs.isFile(path) && fs.attributes(path) == 0;
}

/// Records the module in both user files, or in neither: both new contents are written
/// beside their files first and only then renamed into place, as one committed change that a
/// program killed between the two renames has finished by the next start. The paths of the
/// files left without the record; empty when both hold it.
std::vector<std::string> RecordLaunch(frmMain& w, const std::string& go)
{
    IFileSystem& fs = w.services.fs;
    const std::string userFolder = JoinPath(JoinPath(w.RootPath, "users"), w.UserName);
    const std::string userIni = JoinPath(userFolder, "velmora.ini");
    const std::string tabs = JoinPath(userFolder, "viewtabs.cfg");
    const std::vector<std::string> neither{userIni, tabs};
    // An empty user name would put the files straight into "users", where no user reads them.
    // A line break, from a folder name or a title, would add lines of its own to the host's
    // settings.
    if (w.UserName.empty() || go.find_first_of("\r\n") != std::string::npos) {
        return neither;
    }
    const LibraryChange change(fs, w.RootPath);
    if (!change.held()) {
        return neither;
    }
    std::optional<std::string> previousIni;
    std::optional<std::string> previousTabs;
    if (!ReadPrevious(fs, userIni, previousIni) || !ReadPrevious(fs, tabs, previousTabs)) {
        return neither;
    }
    const std::string ini = CodePage1251::encode(
        SetKeyInText(previousIni ? CodePage1251::decode(*previousIni) : std::string{},
                     "LastAddress", go, false));
    const std::string block = TabBlockBytes(go);
    if (!ReplaceFilesTogether(
            fs, {{userIni, ini}, {tabs, previousTabs ? block + *previousTabs : block}})) {
        // The user configuration is renamed first: when the tab list's rename fails after it,
        // it is given its old bytes back.
        if (fs.readOrdinaryFile(userIni) == ini &&
            !(previousIni ? ReplaceFileAtomically(fs, userIni, *previousIni)
                          : fs.removeFile(userIni))) {
            return {tabs};
        }
        return neither;
    }
    return {};
}

/// Whether the host goes through wine: a Windows program on another system.
bool StartsThroughWine([[maybe_unused]] IFileSystem& fs,
                       [[maybe_unused]] const std::string& program)
{
#ifdef _WIN32
    return false;
#else
    return IsWindowsProgram(fs, program);
#endif
}

/// Starts the host from the root folder without arguments, or through wine with the host's
/// path as wine's one argument. A start that fails is reported with the path and the reason.
void StartHost(frmMain& w, const std::string& program)
{
    const bool throughWine = StartsThroughWine(w.services.fs, program);
    const ShellResult result =
        throughWine
            ? w.services.shell.startProgram(kWine, {program}, w.RootPath,
                                            IShell::WindowStyle::Normal)
            : w.services.shell.startProgram(program, {}, w.RootPath, IShell::WindowStyle::Normal);
    if (result) {
        return;
    }
    const std::string reason =
        throughWine && result.failure == ShellResult::Failure::ProgramNotFound
            ? std::string(texts::kWineNeeded)
            : shell_texts::ReasonLine(result.reason);
    w.services.dialogs.warning(std::string(texts::kCannotStart) + "\n" + program + "\n" + reason,
                               texts::kLaunchTitle);
}

void AppendUtf16Unit(std::string& out, char32_t unit)
{
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

}  // namespace

std::string CompleteExeName(std::string_view answer)
{
    std::string name(answer);
    if (name.find('.') == std::string::npos) {
        name += kExe;
    }
    if (Utf8::length(name) < kExe.size()) {
        name += kExe;
    }
    const std::size_t length = Utf8::length(name);
    const std::string_view tail =
        std::string_view(name).substr(Utf8::offsetOf(name, length - kExe.size()));
    if (text::lower(tail) != kExe) {
        name += kExe;
    }
    return name;
}

std::string GoCommand(std::string_view folderName, std::string_view info)
{
    std::string go = "go ";
    go += folderName;
    go += " 1 1 1 0 $$$";
    go += info;
    return go;
}

std::string TabBlockBytes(std::string_view goCommand)
{
    std::string block = "+\r\n";
    block += goCommand;
    block += "\r\n-------\r\n***\r\n";
    return Utf16LeBytes(block);
}

std::string Utf16LeBytes(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = Utf8::decodeAt(utf8, i);
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            cp = 0xFFFD;  // not a character UTF-16 can hold
        }
        if (cp < 0x10000) {
            AppendUtf16Unit(out, cp);
        } else {
            cp -= 0x10000;
            AppendUtf16Unit(out, 0xD800 + (cp >> 10));
            AppendUtf16Unit(out, 0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

void LaunchHost(frmMain& w)
{
    std::string name = w.services.settings.read(texts::kSettingApplication, texts::kSettingSection,
                                                texts::kSettingKey, texts::kNoExeName);
    // Without a selected entry the go command would name no module; such an F12 is treated
    // like the other places where there is nothing to open.
    const bool moduleToOpen = !w.HelpEntrySelected() && w.Pane == 0 &&
                              w.Contour() != contours::Dictionaries && w.List1[0].selected >= 0;
    // The marker of an absent setting is never started, even if a file bears its name.
    if (!moduleToOpen || name == texts::kNoExeName || !ExistsInRoot(w, name)) {
        const std::optional<std::string> answer = AskForExeName(w, name);
        if (!answer) {
            return;
        }
        name = *answer;
        w.services.settings.write(texts::kSettingApplication, texts::kSettingSection,
                                  texts::kSettingKey, name);
        if (!moduleToOpen) {
            return;
        }
    }

    const std::vector<std::string> unwritten =
        RecordLaunch(w, GoCommand(w.List1[0].selectedText(), w.Text1.text()));
    if (!unwritten.empty()) {
        std::string message = texts::kCannotRecord;
        for (const std::string& path : unwritten) {
            message += "\n" + path;
        }
        message += "\n\n";
        message += texts::kCannotRecordConsequence;
        w.services.dialogs.warning(message, texts::kLaunchTitle);
    }

    StartHost(w, JoinPath(w.RootPath, name));
}

}  // namespace vmu

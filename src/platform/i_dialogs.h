#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vmu {

/// The modal boxes the program asks the user with.
class IDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~IDialogs() = default;

    /// An input box; nothing when the user cancels.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    /// A message box with an OK button and the warning icon.
    virtual void warning(const std::string& text, const std::string& title) = 0;
    /// A message box with Yes, No and Cancel and the question icon; Yes is the default.
    virtual Answer askYesNoCancel(const std::string& text, const std::string& title) = 0;
    /// The library chooser: the text, the recent libraries to take again, and a button that
    /// opens the system's folder chooser. The folder taken; nothing when the user cancels.
    virtual std::optional<std::string> chooseLibrary(const std::string& text,
                                                     const std::string& title,
                                                     const std::vector<std::string>& recent) = 0;
    /// The system's chooser of existing files, several at once, of a filter ("Name (*.zip)");
    /// the files taken, none when the user cancels.
    virtual std::vector<std::string> chooseFiles(const std::string& title,
                                                 const std::string& filter) = 0;
};

}  // namespace vmu

#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/i_dialogs.h"

namespace vmu::test {

/// Dialogs that answer from queues and record what they were asked. An input box with no
/// answer left is cancelled; a question with none left answers Cancel.
class ScriptedDialogs final : public IDialogs {
public:
    struct InputRequest {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };
    struct Message {
        std::string text;
        std::string title;
    };

    std::deque<std::optional<std::string>> inputAnswers;
    std::deque<Answer> questionAnswers;
    /// The folders the library chooser answers with; nothing is a cancel.
    std::deque<std::optional<std::string>> libraryAnswers;

    std::vector<InputRequest> inputs;
    std::vector<Message> warnings;
    std::vector<Message> questions;
    /// The recent libraries each chooser offered, with its text.
    struct LibraryRequest {
        std::string text;
        std::vector<std::string> recent;
    };
    std::vector<LibraryRequest> libraryRequests;
    /// The files each file chooser answers with, in turn; none left is a cancel.
    std::deque<std::vector<std::string>> fileAnswers;
    /// The titles of the file choosers shown.
    std::vector<std::string> fileRequests;

    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void warning(const std::string& text, const std::string& title) override;
    Answer askYesNoCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> chooseLibrary(const std::string& text, const std::string& title,
                                             const std::vector<std::string>& recent) override;
    std::vector<std::string> chooseFiles(const std::string& title,
                                         const std::string& filter) override;
};

}  // namespace vmu::test

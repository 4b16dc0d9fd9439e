#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/i_dialogs.h"

namespace vmu::cli {

/// The dialogs of a command: input boxes and questions are answered from queues prepared
/// from the command's arguments, and every message box becomes one of the command's messages.
/// A box for which no answer was prepared is cancelled and counted, so that a command never
/// goes on with an answer nobody gave.
class BatchDialogs final : public IDialogs {
public:
    std::deque<std::string> inputAnswers;
    std::deque<Answer> questionAnswers;

    /// The texts of the warnings shown, oldest first.
    std::vector<std::string> warnings;
    /// Boxes that were asked with no answer prepared for them.
    int unanswered = 0;

    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void warning(const std::string& text, const std::string& title) override;
    Answer askYesNoCancel(const std::string& text, const std::string& title) override;
};

}  // namespace vmu::cli

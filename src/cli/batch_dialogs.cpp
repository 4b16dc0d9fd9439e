/*
 * Answers each box with the front entry of its queue and removes it, so a command must queue its
 * answers in the order the boxes will ask.
 */
#include "cli/batch_dialogs.h"

namespace vmu::cli {

std::optional<std::string> BatchDialogs::inputBox(const std::string&, const std::string&,
                                                  const std::string&)
{
    if (inputAnswers.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    std::string answer = std::move(inputAnswers.front());
    inputAnswers.pop_front();
    return answer;
}

void BatchDialogs::warning(const std::string& text, const std::string&)
{
    // The title is dropped; only the text is passed on.
    warnings.push_back(text);
}

IDialogs::Answer BatchDialogs::askYesNoCancel(const std::string&, const std::string&)
{
    if (questionAnswers.empty()) {
        ++unanswered;
        return Answer::Cancel;
    }
    const Answer answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

}  // namespace vmu::cli

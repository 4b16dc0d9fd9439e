/*
 * Plays the user's part: a request is recorded first, then the answer is taken from the front of
 * the queue for that kind of dialog. Warnings need no answer and are only recorded. As the queues
 * are separate, a test fills each in the order in which its own kind of dialog will appear.
 */
#include "support/scripted_dialogs.h"

namespace vmu::test {

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& defaultText)
{
    inputs.push_back({prompt, title, defaultText});
    if (inputAnswers.empty()) {
        return std::nullopt;
    }
    // An entry may itself be nullopt, which scripts a cancel here and keeps the later answers for
    // later boxes.
    std::optional<std::string> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::warning(const std::string& text, const std::string& title)
{
    warnings.push_back({text, title});
}

IDialogs::Answer ScriptedDialogs::askYesNoCancel(const std::string& text, const std::string& title)
{
    questions.push_back({text, title});
    if (questionAnswers.empty()) {
        return Answer::Cancel;
    }
    const Answer answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedDialogs::chooseFiles(const std::string& title, const std::string&)
{
    fileRequests.push_back(title);
    if (fileAnswers.empty()) {
        return {};
    }
    // Moved out before the pop, which destroys the front element.
    std::vector<std::string> answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    return answer;
}

// Only the text and the recent libraries are recorded; the title is dropped.
std::optional<std::string> ScriptedDialogs::chooseLibrary(const std::string& text,
                                                          const std::string&,
                                                          const std::vector<std::string>& recent)
{
    libraryRequests.push_back({text, recent});
    if (libraryAnswers.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> answer = libraryAnswers.front();
    libraryAnswers.pop_front();
    return answer;
}

}  // namespace vmu::test

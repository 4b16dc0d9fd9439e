/*
 * Stands in for the outside world of a window without a user: requests are recorded instead of
 * carried out, and answers come from what the caller prepared. Input boxes and questions try their
 * queue, then the standing answer, and otherwise cancel and add to unanswered; the two choosers
 * cancel at once. Callers fill and read the public members directly, and nothing here locks them.
 */
#include "platform/quiet_services.h"

#include <utility>

namespace vmu {

ShellResult QuietShell::openDocument(const std::string& path)
{
    opened.push_back(path);
    return ShellResult::Done();
}

// Keeps the program's name alone; the arguments, folder and style are dropped.
ShellResult QuietShell::startProgram(const std::string& program, const std::vector<std::string>&,
                                     const std::string&, WindowStyle)
{
    started.push_back(program);
    return ShellResult::Done();
}

namespace {

std::string settingName(const std::string& application, const std::string& section,
                        const std::string& key)
{
    // Callers that fill or look into values directly need this same form, such as
    // "vmu/window/left".
    return application + "/" + section + "/" + key;
}

}  // namespace

std::string MemorySettingsStore::read(const std::string& application, const std::string& section,
                                      const std::string& key, const std::string& defaultValue)
{
    const auto it = values.find(settingName(application, section, key));
    // A missing setting gives the default without storing it, while a stored empty text is
    // returned as it is.
    return it == values.end() ? defaultValue : it->second;
}

bool MemorySettingsStore::write(const std::string& application, const std::string& section,
                                const std::string& key, const std::string& value)
{
    values[settingName(application, section, key)] = value;
    return true;
}

std::string ReadOnlySettingsStore::read(const std::string& application, const std::string& section,
                                        const std::string& key, const std::string& defaultValue)
{
    return m_store.read(application, section, key, defaultValue);
}

bool ReadOnlySettingsStore::write(const std::string&, const std::string&, const std::string&,
                                  const std::string&)
{
    return false;
}

std::optional<std::string> QuietDialogs::inputBox(const std::string&, const std::string&,
                                                  const std::string&)
{
    if (!inputAnswers.empty()) {
        // Moved out first, because pop_front destroys the element.
        std::string answer = std::move(inputAnswers.front());
        inputAnswers.pop_front();
        return answer;
    }
    // Tests whether an answer is set, not its text, so an empty standing answer still counts. It
    // is not used up.
    if (standingInputAnswer) {
        return standingInputAnswer;
    }
    ++unanswered;
    return std::nullopt;
}

void QuietDialogs::warning(const std::string& text, const std::string&)
{
    // A warning needs no answer and so leaves unanswered alone.
    warnings.push_back(text);
    if (echo != nullptr) {
        std::fprintf(echo, "%s\n", text.c_str());
    }
}

IDialogs::Answer QuietDialogs::askYesNoCancel(const std::string&, const std::string&)
{
    if (!questionAnswers.empty()) {
        const Answer answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
    if (standingQuestionAnswer) {
        return *standingQuestionAnswer;
    }
    ++unanswered;
    return Answer::Cancel;
}

std::vector<std::string> QuietDialogs::chooseFiles(const std::string&, const std::string&)
{
    ++unanswered;
    return {};
}

std::optional<std::string> QuietDialogs::chooseLibrary(const std::string&, const std::string&,
                                                       const std::vector<std::string>&)
{
    ++unanswered;
    return std::nullopt;
}

}  // namespace vmu

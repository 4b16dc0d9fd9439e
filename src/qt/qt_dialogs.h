#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/i_dialogs.h"

namespace vmu {

/// The input box and message boxes as Qt's own dialogs, modal over the main window.
class QtDialogs final : public IDialogs {
public:
    /// The window the boxes are centred on; none before the window exists.
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    /// Called before a box opens, so that the window behind it shows the current state.
    void setBeforeShow(std::function<void()> beforeShow) { m_beforeShow = std::move(beforeShow); }

    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void warning(const std::string& text, const std::string& title) override;
    Answer askYesNoCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> chooseLibrary(const std::string& text, const std::string& title,
                                             const std::vector<std::string>& recent) override;
    std::vector<std::string> chooseFiles(const std::string& title,
                                         const std::string& filter) override;

private:
    void beforeShow();

    QPointer<QWidget> m_parent;
    std::function<void()> m_beforeShow;
};

}  // namespace vmu

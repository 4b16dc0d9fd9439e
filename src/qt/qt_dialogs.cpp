/*
 * Puts questions and warnings to the user in modal Qt boxes and turns the outcome into standard
 * types. Each box method first runs the beforeShow hook, then opens its box over m_parent and
 * blocks until it closes. The boxes built here are fitted to the screen before exec; the file
 * chooser is a single static Qt call without that step.
 */
#include "qt/qt_dialogs.h"

#include "qt/box_fitting.h"
#include "qt/library_chooser.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace vmu {
namespace {

QString toQt(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    // Only CR LF pairs are reduced to a line feed; a CR on its own stays.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

}  // namespace

void QtDialogs::beforeShow()
{
    // Calling an empty std::function throws std::bad_function_call, so an unset hook is skipped.
    if (m_beforeShow) {
        m_beforeShow();
    }
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText)
{
    beforeShow();
    QInputDialog dialog(m_parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(toQt(title));
    dialog.setLabelText(toQt(prompt));
    dialog.setTextValue(QString::fromStdString(defaultText));
    FitBoxToScreen(dialog, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        // Cancelling gives nullopt, while accepting an empty field gives an empty string, so a
        // caller can tell the two apart.
        return std::nullopt;
    }
    return dialog.textValue().toStdString();
}

void QtDialogs::warning(const std::string& text, const std::string& title)
{
    beforeShow();
    QMessageBox box(QMessageBox::Warning, toQt(title), toQt(text), QMessageBox::Ok, m_parent);
    FitBoxToScreen(box, m_parent);
    box.exec();
}

IDialogs::Answer QtDialogs::askYesNoCancel(const std::string& text, const std::string& title)
{
    beforeShow();
    QMessageBox box(QMessageBox::Question, toQt(title), toQt(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Esc or closing the box counts as Cancel, which the default case below returns.
    box.setEscapeButton(QMessageBox::Cancel);
    FitBoxToScreen(box, m_parent);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::vector<std::string> QtDialogs::chooseFiles(const std::string& title, const std::string& filter)
{
    beforeShow();
    // A cancelled chooser returns an empty list, and the result is then an empty vector.
    const QStringList files =
        QFileDialog::getOpenFileNames(m_parent, toQt(title), QString(), toQt(filter));
    std::vector<std::string> paths;
    for (const QString& file : files) {
        const QByteArray utf8 = file.toUtf8();
        paths.emplace_back(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    return paths;
}

std::optional<std::string> QtDialogs::chooseLibrary(const std::string& text,
                                                    const std::string& title,
                                                    const std::vector<std::string>& recent)
{
    beforeShow();
    QStringList folders;
    for (const std::string& folder : recent) {
        folders.append(QString::fromStdString(folder));
    }
    LibraryChooser chooser(toQt(text), toQt(title), folders, m_parent);
    FitBoxToScreen(chooser, m_parent);
    // An accepted box without a folder counts as cancelled, so a returned path is not empty.
    if (chooser.exec() != QDialog::Accepted || chooser.folder().isEmpty()) {
        return std::nullopt;
    }
    return chooser.folder().toStdString();
}

}  // namespace vmu

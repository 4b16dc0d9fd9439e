#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace vmu {

/// The library chooser: a sentence saying what is wanted, the recent libraries to take again
/// (Enter or a double-click takes one), a button that opens the system's folder chooser, and
/// Cancel. The recent list has the focus, or the button when there is none; Esc cancels.
class LibraryChooser final : public QDialog {
public:
    /// Asks for a folder: the parent of the box and its title, where the chooser starts.
    using FolderAsker = std::function<QString(QWidget*, const QString&, const QString&)>;

    LibraryChooser(const QString& text, const QString& title, const QStringList& recent,
                   QWidget* parent = nullptr);

    /// The folder taken, with the system's separators; empty unless accepted.
    QString folder() const { return m_folder; }

    /// Replaces the system's folder chooser (QFileDialog::getExistingDirectory).
    void setFolderAsker(FolderAsker asker) { m_askFolder = std::move(asker); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeRecent(int row);
    void chooseFolder();

    QLabel* m_text = nullptr;
    QLabel* m_recentTitle = nullptr;
    QListWidget* m_recent = nullptr;
    QPushButton* m_chooseFolder = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_folder;
    FolderAsker m_askFolder;
};

}  // namespace vmu

/*
 * Lets the user settle on one folder, either from a list of recent ones or through a folder
 * dialog. Both ways end alike: the path goes into m_folder with native separators and the box is
 * accepted, while Cancel rejects it and leaves m_folder alone. The constructor decides, by whether
 * there are recent folders, what is shown and where the focus starts.
 */
#include "qt/library_chooser.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "qt/library_chooser_texts.h"

namespace vmu {
namespace {

namespace texts = library_chooser_texts;

// Rows the recent list shows without scrolling: all it keeps.
constexpr int kRecentRowsShown = 6;

QString AskForFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

}  // namespace

LibraryChooser::LibraryChooser(const QString& text, const QString& title, const QStringList& recent,
                               QWidget* parent)
    : QDialog(parent), m_askFolder(AskForFolder)
{
    setObjectName(QStringLiteral("LibraryChooser"));
    setWindowTitle(title);

    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("ChooserText"));
    m_text->setWordWrap(true);
    // Shown as it is, so that a < or & in the text is not read as markup.
    m_text->setTextFormat(Qt::PlainText);

    m_recentTitle = new QLabel(QString::fromUtf8(texts::kRecentTitle), this);
    m_recent = new QListWidget(this);
    m_recent->setObjectName(QStringLiteral("RecentLibraries"));
    m_recent->setSelectionMode(QAbstractItemView::SingleSelection);
    m_recent->setUniformItemSizes(true);
    // A long path loses its middle, so that its start and its last folder stay readable; the
    // tooltip has it whole.
    m_recent->setTextElideMode(Qt::ElideMiddle);
    for (const QString& folder : recent) {
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(folder), m_recent);
        item->setToolTip(item->text());
    }
    m_recentTitle->setBuddy(m_recent);
    m_recent->installEventFilter(this);
    connect(m_recent, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { takeRecent(m_recent->row(item)); });

    m_chooseFolder = new QPushButton(QString::fromUtf8(texts::kChooseFolder), this);
    m_chooseFolder->setObjectName(QStringLiteral("ChooseFolder"));
    m_cancel = new QPushButton(QString::fromUtf8(texts::kCancel), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QDialogButtonBox(this);
    // The action role closes nothing: the box stays open until chooseFolder() has a folder.
    buttons->addButton(m_chooseFolder, QDialogButtonBox::ActionRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    connect(m_chooseFolder, &QPushButton::clicked, this, &LibraryChooser::chooseFolder);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_recentTitle);
    layout->addWidget(m_recent, 1);
    layout->addWidget(buttons);

    const bool anyRecent = m_recent->count() > 0;
    m_recentTitle->setVisible(anyRecent);
    m_recent->setVisible(anyRecent);
    if (anyRecent) {
        m_recent->setCurrentRow(0);
        // As tall as its entries, so that a short list leaves no empty field; a box held to a
        // small screen may take it down to two rows.
        const int row = m_recent->sizeHintForRow(0);
        const int frame = 2 * m_recent->frameWidth();
        const int rows = std::min(m_recent->count(), kRecentRowsShown);
        // With rows of 20 pixels and a frame of 2 in all, four entries give 42 to 82 pixels, and a
        // single entry gives 22 for both limits.
        m_recent->setMinimumHeight(row * std::min(rows, 2) + frame);
        m_recent->setMaximumHeight(row * rows + frame);
        m_recent->setFocus(Qt::OtherFocusReason);
    } else {
        m_chooseFolder->setDefault(true);
        m_chooseFolder->setFocus(Qt::OtherFocusReason);
    }
}

bool LibraryChooser::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the list takes its entry, instead of pressing the box's default button.
    if (watched == m_recent && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad comes with KeypadModifier, so that one is masked out; with Ctrl,
        // Shift or Alt held the key goes on to the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            takeRecent(m_recent->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LibraryChooser::takeRecent(int row)
{
    // The current row is -1 when the list has none, so Enter then does nothing and the box stays
    // open.
    if (row < 0 || row >= m_recent->count()) {
        return;
    }
    m_folder = m_recent->item(row)->text();
    accept();
}

void LibraryChooser::chooseFolder()
{
    // isHidden() tells whether the constructor hid the list, even before the box itself is shown.
    // The folder dialog starts at the current recent entry, or at the home folder without one.
    const QListWidgetItem* current = !m_recent->isHidden() ? m_recent->currentItem() : nullptr;
    const QString start = current != nullptr ? current->text() : QDir::homePath();
    const QString folder = m_askFolder(this, QString::fromUtf8(texts::kFolderDialogTitle), start);
    if (folder.isEmpty()) {
        // The folder chooser was cancelled: the box stays for another choice.
        return;
    }
    m_folder = QDir::toNativeSeparators(folder);
    accept();
}

}  // namespace vmu

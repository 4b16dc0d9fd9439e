#include "qt/list_filling.h"

#include <QBrush>
#include <QFont>
#include <QListWidget>
#include <QPalette>
#include <QStringList>

#include <algorithm>

namespace vmu {

void FillList(QListWidget* view, const std::vector<std::string>& entries)
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries) {
        names.append(QString::fromStdString(entry));
    }
    const bool updates = view->updatesEnabled();
    view->setUpdatesEnabled(false);
    view->clear();
    view->addItems(names);
    view->setUpdatesEnabled(updates);
}

bool ApplyListChanges(QListWidget* view, const SortedListBox& model,
                      const std::vector<ListChange>& changes)
{
    // Rows inserted so far, at the index they stand on now; their texts are taken from the
    // final entries once every change is in, as later changes may shift them.
    std::vector<int> inserted;
    for (const ListChange& change : changes) {
        if (change.kind == ListChange::Kind::Reset) {
            return false;
        }
        if (change.kind == ListChange::Kind::Insert) {
            if (change.index < 0 || change.index > view->count()) {
                return false;
            }
            for (int& row : inserted) {
                if (row >= change.index) {
                    ++row;
                }
            }
            view->insertItem(change.index, QString());
            inserted.push_back(change.index);
        } else {
            if (change.index < 0 || change.index >= view->count()) {
                return false;
            }
            delete view->takeItem(change.index);
            inserted.erase(std::remove(inserted.begin(), inserted.end(), change.index),
                           inserted.end());
            for (int& row : inserted) {
                if (row > change.index) {
                    --row;
                }
            }
        }
    }
    if (view->count() != model.count()) {
        return false;
    }
    for (int row : inserted) {
        view->item(row)->setText(QString::fromStdString(model.entry(row)));
    }
    return true;
}

void ShowMarks(QListWidget* view, const SortedListBox& model)
{
    // The link colour stands out from the text in light and dark palettes alike; the selection
    // draws its own text colour over it, and the bold face keeps a selected mark apparent.
    const QBrush markColour = view->palette().brush(QPalette::Active, QPalette::Link);
    const int rows = std::min(view->count(), model.count());
    for (int row = 0; row < rows; ++row) {
        QListWidgetItem* item = view->item(row);
        const bool marked = model.marked(row);
        if (item->font().bold() == marked) {
            continue;
        }
        QFont font = item->font();
        font.setBold(marked);
        item->setFont(font);
        if (marked) {
            item->setForeground(markColour);
        } else {
            item->setData(Qt::ForegroundRole, QVariant());
        }
    }
}

}  // namespace vmu

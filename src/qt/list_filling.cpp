#include "qt/list_filling.h"

#include <QListWidget>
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

}  // namespace vmu

#include "qt/list_filling.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <cmath>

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

QColor MarkColour(const QPalette& palette)
{
    // The link colour stands out from the text in light and dark palettes alike, unless a
    // dark palette kept the default dark blue: then a lighter shade of it.
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    QColor mark = palette.color(QPalette::Active, QPalette::Link);
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const bool darkBase = luminance(base) < 0.18;
    for (int step = 0; step < 4; ++step) {
        const double a = luminance(mark);
        const double b = luminance(base);
        if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 4.5) {
            break;
        }
        mark = darkBase ? mark.lighter(150) : mark.darker(150);
    }
    return mark;
}

void ShowMarks(QListWidget* view, const SortedListBox& model)
{
    // The selection draws its own text colour over the mark's; the bold face keeps a selected
    // mark apparent.
    const QBrush markColour(MarkColour(view->palette()));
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

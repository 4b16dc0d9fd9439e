/*
 * Checks that a list widget shows the same rows as the core's sorted list model, both after a full
 * fill and after following recorded changes. The model sorts its entries and records what happens
 * to them; takeChanges() hands the record over to ApplyListChanges, which updates the widget or
 * returns false when the list has to be filled anew. Widget and model are compared as plain string
 * lists.
 */
#include <QListWidget>
#include <QTest>

#include <random>

#include "qt/list_filling.h"
#include "window/controls.h"

namespace {

QStringList rows(const QListWidget& view)
{
    QStringList texts;
    for (int row = 0; row < view.count(); ++row) {
        texts.append(view.item(row)->text());
    }
    return texts;
}

QStringList entries(const vmu::SortedListBox& model)
{
    QStringList texts;
    for (const std::string& entry : model.entries()) {
        texts.append(QString::fromStdString(entry));
    }
    return texts;
}

}  // namespace

class ListFillingTest : public QObject {
    Q_OBJECT

private slots:
    void fillingKeepsTheCoresOrder();
    void changesFollowedRowByRowGiveTheCoresEntries();
    void aResetAmongTheChangesAsksForARefill();
};

void ListFillingTest::fillingKeepsTheCoresOrder()
{
    vmu::SortedListBox model;
    // The names mix case, Latin and Cyrillic, and are given out of order. The expected order is
    // read from the model, so the test holds the widget to it without fixing a collation of its
    // own.
    model.assign({"Яков", "abc", "Ёж", "ABD", "Библия"});
    QListWidget view;
    vmu::FillList(&view, model.entries());
    QCOMPARE(rows(view), entries(model));
}

void ListFillingTest::changesFollowedRowByRowGiveTheCoresEntries()
{
    // Batches of inserts and removals, each batch applied at once as one sync would.
    std::mt19937 random(20240601);
    vmu::SortedListBox model;
    model.assign({"m10", "m20", "m30"});
    QListWidget view;
    // The view now shows what assign() put in the model, so the changes recorded up to here are
    // dropped; the reset among them would make the first batch ask for a refill.
    vmu::FillList(&view, model.entries());
    (void)model.takeChanges();
    for (int batch = 0; batch < 200; ++batch) {
        // One to six steps a batch, so the recorded row numbers must hold up although the model
        // has already moved on to the batch's final state.
        const int steps = 1 + static_cast<int>(random() % 6);
        for (int step = 0; step < steps; ++step) {
            if (model.count() > 0 && random() % 3 == 0) {
                model.removeAt(static_cast<int>(random() % static_cast<unsigned>(model.count())));
            } else {
                // Only a hundred different texts are possible, so duplicates come up as well.
                model.add("m" + std::to_string(random() % 100));
            }
        }
        QVERIFY(vmu::ApplyListChanges(&view, model, model.takeChanges()));
        QCOMPARE(rows(view), entries(model));
    }
}

void ListFillingTest::aResetAmongTheChangesAsksForARefill()
{
    vmu::SortedListBox model;
    model.assign({"a", "b"});
    QListWidget view;
    vmu::FillList(&view, {"x"});
    QVERIFY(!vmu::ApplyListChanges(&view, model, model.takeChanges()));
}

QTEST_MAIN(ListFillingTest)
#include "list_filling_test.moc"

// SPDX-License-Identifier: MIT
#include "app/propertiesdialog.h"

#include "core/displaytext.h"
#include "core/surveystore.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

// A file's texts may hold control characters; they are shown escaped.
QTableWidgetItem *ReadOnlyItem(const std::string &text)
{
    auto *item = new QTableWidgetItem(QString::fromStdString(EscapeControlCharacters(text)));
    // Leaving out ItemIsEditable keeps the cell read-only by itself, whatever edit triggers the
    // table has; its row can still be selected.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

std::vector<cParam> ShownProperties(const SurveyStore &store)
{
    const std::vector<cParam> &params = store.GetParams();
    const char *const seeded[] = {"TessaroVersion", "TestStartTime", "Timezone"};
    const size_t count = std::size(seeded);
    // The seeded entries go only as a block: all three must stand first, in this order. The size
    // test also keeps params[i] in range below.
    bool fromReset = store.IsFromFile() && params.size() >= count;
    for (size_t i = 0; fromReset && i < count; ++i)
        fromReset = params[i].key == seeded[i];
    // With five parameters that start with the three seeded keys, the last two are returned; if
    // the second key differs, all five are. The result is a copy, so it does not follow later
    // changes of the store.
    return {params.begin() + (fromReset ? std::ptrdiff_t(count) : 0), params.end()};
}

PropertiesDialog::PropertiesDialog(const std::vector<cParam> &params, QWidget *parent)
    : QDialog(parent),
      table(new QTableWidget(int(params.size()), 2, this))
{
    setWindowTitle("Properties");
    table->setHorizontalHeaderLabels({"Parameter", "Value"});
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (size_t row = 0; row < params.size(); ++row) {
        table->setItem(int(row), 0, ReadOnlyItem(params[row].key));
        table->setItem(int(row), 1, ReadOnlyItem(params[row].value));
    }
    // Measures the cells, so it has to come after the loop that fills them.
    table->resizeColumnToContents(0);
    table->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button box reports it as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(520, 320);
}

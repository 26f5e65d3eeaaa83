// SPDX-License-Identifier: MIT
#include "app/propertiesdialog.h"

#include "core/displaytext.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A file's texts may hold control characters; they are shown escaped.
QTableWidgetItem *ReadOnlyItem(const std::string &text)
{
    auto *item = new QTableWidgetItem(QString::fromStdString(EscapeControlCharacters(text)));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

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
    table->resizeColumnToContents(0);
    table->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(520, 320);
}

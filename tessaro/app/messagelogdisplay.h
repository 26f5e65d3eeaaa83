// SPDX-License-Identifier: MIT
// How the rows of the message log look: the icon of the row's type in the icon column, the
// type's colour in every column, the message text with control characters shown escaped
// (texts from the terminal or a file may carry them), and the full text as a tip for
// messages too long for their column.
#pragma once

#include <QIcon>
#include <QIdentityProxyModel>

#include <array>

class MessageLogDisplay : public QIdentityProxyModel {
public:
    explicit MessageLogDisplay(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::array<QIcon, 4> icons;  // by message type
};

// The rows of a shown log (by row number, in the order given) as the pane copies them: each
// row as tessaro-cli prints it, with the texts as shown, ending in a line end.
QString ShownRowsText(const QAbstractItemModel &shown, const QList<int> &rows);

// The core's escaping of control characters (C0, DEL and C1) for a text of the log model.
QString EscapeControlCharacters(const QString &text);

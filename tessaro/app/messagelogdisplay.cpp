// SPDX-License-Identifier: MIT
#include "app/messagelogdisplay.h"

#include "app/appicons.h"
#include "core/displaytext.h"
#include "core/messagelog.h"

#include <QColor>

#include <algorithm>

// Sits between the log model and its view and changes only how cells look, leaving rows and
// columns as they are. The icons are built once here, and data picks one by the row's type, which
// it reads from the source through TypeRole. ShownRowsText works on the model it is given, so
// copied text matches what that model displays.
MessageLogDisplay::MessageLogDisplay(QObject *parent) : QIdentityProxyModel(parent)
{
    for (MessageType type : {MessageType::Error, MessageType::Warning, MessageType::Success,
                             MessageType::Information})
        icons[size_t(type)] = MessageTypeIcon(type);
}

QVariant MessageLogDisplay::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool isMessage = index.column() == MessageLog::MessageColumn;
    switch (role) {
    case Qt::DecorationRole: {
        if (index.column() != MessageLog::IconColumn)
            return {};
        const int type = QIdentityProxyModel::data(index, MessageLog::TypeRole).toInt();
        // The type indexes the array, so a number outside 0 to 3 yields no icon instead of a read
        // past the end.
        return type >= 0 && type < int(icons.size()) ? icons[size_t(type)] : QVariant();
    }
    case Qt::ForegroundRole:
        return QColor::fromRgb(QIdentityProxyModel::data(index, MessageLog::ColourRole).toUInt());
    case Qt::DisplayRole:
        if (isMessage)
            return EscapeControlCharacters(QIdentityProxyModel::data(index, role).toString());
        break;
    case Qt::ToolTipRole:
        // Going through this class's own data gives the tip the same escaped text as the cell.
        if (isMessage)
            return data(index, Qt::DisplayRole);
        return {};
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}

// Rows can be selected for copying but not edited.
Qt::ItemFlags MessageLogDisplay::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

QString ShownRowsText(const QAbstractItemModel &shown, const QList<int> &rows)
{
    QString text;
    for (int row : rows) {
        const auto cell = [&](int column, int role = Qt::DisplayRole) {
            return shown.index(row, column).data(role);
        };
        // The type is read as a number through its role, not parsed from the caption shown in that
        // column.
        const auto type = MessageType(cell(MessageLog::TypeColumn, MessageLog::TypeRole).toInt());
        text += QString::fromStdString(
                    LogRowText(cell(MessageLog::TimestampColumn).toString().toStdString(), type,
                               cell(MessageLog::MessageColumn).toString().toStdString()))
            + '\n';
    }
    return text;
}

QString EscapeControlCharacters(const QString &text)
{
    // The std::string argument selects the core's overload, so this does not call itself; the text
    // crosses as UTF-8 both ways.
    return QString::fromStdString(::EscapeControlCharacters(text.toStdString()));
}

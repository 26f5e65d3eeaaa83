// SPDX-License-Identifier: MIT
#include "app/messagelogfilter.h"

#include "core/messagelog.h"

// Hides rows by message type while the switch is on and marks the message column's caption to
// match. SetErrorsAndWarningsOnly changes the switch, then has the rows filtered again through
// filterAcceptsRow and the header read again through headerData.
MessageLogFilter::MessageLogFilter(QObject *parent) : QSortFilterProxyModel(parent) {}

void MessageLogFilter::SetErrorsAndWarningsOnly(bool only)
{
    if (only == errorsAndWarningsOnly)
        return;
    errorsAndWarningsOnly = only;
    invalidateRowsFilter();
    // Filtering again does not refresh the caption, so the header is told separately.
    emit headerDataChanged(Qt::Horizontal, MessageLog::MessageColumn, MessageLog::MessageColumn);
}

QVariant MessageLogFilter::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant caption = QSortFilterProxyModel::headerData(section, orientation, role);
    if (errorsAndWarningsOnly && orientation == Qt::Horizontal && role == Qt::DisplayRole
        && section == MessageLog::MessageColumn)
        return caption.toString() + " (errors and warnings only)";
    return caption;
}

bool MessageLogFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!errorsAndWarningsOnly)
        return true;
    // Column 0 will do, as the type is asked for by role.
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto type = MessageType(row.data(MessageLog::TypeRole).toInt());
    return type == MessageType::Error || type == MessageType::Warning;
}

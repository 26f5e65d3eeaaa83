// SPDX-License-Identifier: MIT
#include "core/messagelog.h"

#include <algorithm>
#include <cassert>
#include <iterator>

// Keeps a capped list of timestamped messages and serves it to Qt views as a table. A message is
// first staged, out of the views' sight, and publishing then moves the whole batch into the table,
// dropping the oldest rows to make room. Row count and cell data cover published rows alone, while
// the full text also includes staged ones.
const char *MessageTypeText(MessageType type)
{
    switch (type) {
    case MessageType::Error: return "Error";
    case MessageType::Warning: return "Warning";
    case MessageType::Success: return "Success";
    case MessageType::Information: return "Information";
    }
    assert(!"messagelog: unknown message type");
    return "";
}

std::string LogRowText(const std::string &timestamp, MessageType type, const std::string &text)
{
    return timestamp + '\t' + MessageTypeText(type) + '\t' + text;
}

LogColour MessageTypeColour(MessageType type)
{
    switch (type) {
    case MessageType::Error: return {255, 0, 0};
    case MessageType::Warning: return {255, 165, 0};
    case MessageType::Success: return {7, 110, 13};
    case MessageType::Information: return {0, 0, 255};
    }
    assert(!"messagelog: unknown message type");
    return {0, 0, 0};
}

MessageLog::MessageLog(QObject *parent) : QAbstractTableModel(parent) {}

void MessageLog::AddMessage(MessageType type, const std::string &text)
{
    Stage(type, text);
    PublishStaged();
}

void MessageLog::Stage(MessageType type, const std::string &text)
{
    // Rows staged beyond the cap would go again when published.
    if (staged.size() >= size_t(kMaxRows))
        staged.pop_front();
    // The time is taken here, so a row published later still shows when it was staged.
    char stamp[LocalTimeOfDayFormatter::kChars];
    const char *const stampEnd = stamps.Write(stamp, CurrentTime());
    staged.push_back(Row{std::string(stamp, size_t(stampEnd - stamp)), type, text});
}

void MessageLog::PublishStaged()
{
    // An empty batch would give beginInsertRows a last row before its first, which Qt does not
    // allow.
    if (staged.empty())
        return;
    // Staging holds at most kMaxRows rows, so the subtraction cannot wrap. With a cap of 100, 98
    // rows and 5 staged, 95 are kept and the 3 oldest go.
    const size_t kept = std::min(rows.size(), size_t(kMaxRows) - staged.size());
    if (kept < rows.size()) {
        // Qt counts the last row as included, hence the - 1. The change must stay between the
        // begin and end calls, or views lose track of their rows.
        beginRemoveRows(QModelIndex(), 0, int(rows.size() - kept) - 1);
        rows.erase(rows.begin(), rows.end() - std::ptrdiff_t(kept));
        endRemoveRows();
    }
    const int at = int(rows.size());
    beginInsertRows(QModelIndex(), at, at + int(staged.size()) - 1);
    std::move(staged.begin(), staged.end(), std::back_inserter(rows));
    staged.clear();
    endInsertRows();
}

std::string MessageLog::Text() const
{
    std::string text;
    // Staged rows are newer than published ones, so this order keeps the text in order of arrival.
    for (const std::deque<Row> *part : {&rows, &staged})
        for (const Row &row : *part)
            text += LogRowText(row.timestamp, row.type, row.text) + '\n';
    return text;
}

int MessageLog::rowCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows.size());
}

int MessageLog::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MessageLog::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows.size()))
        return {};
    const Row &row = rows[size_t(index.row())];
    switch (role) {
    case TypeRole:
        return int(row.type);
    case ColourRole: {
        const LogColour c = MessageTypeColour(row.type);
        // Packed as 0xRRGGBB: Success, {7, 110, 13}, gives 0x076E0D.
        return uint((c.red << 16) | (c.green << 8) | c.blue);
    }
    case Qt::DisplayRole:
        switch (index.column()) {
        case TimestampColumn: return QString::fromStdString(row.timestamp);
        case TypeColumn: return QString::fromLatin1(MessageTypeText(row.type));
        case MessageColumn: return QString::fromStdString(row.text);
        default: return QString();
        }
    default:
        return {};
    }
}

QVariant MessageLog::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Indexed by column number, so the order must match the column constants.
    static const char *const captions[ColumnCount] = {"", "Timestamp", "Type", "Message"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= ColumnCount)
        return {};
    return QString::fromLatin1(captions[section]);
}

// SPDX-License-Identifier: MIT
// The message log as a table model: at most 1000 rows of time stamp, type and text, the
// oldest dropped first. Columns: 0 the icon (no text), 1 "Timestamp", 2 "Type",
// 3 "Message". The log view shows it; the type of a row (TypeRole) selects its icon and
// colour (ColourRole, 0xRRGGBB).
#pragma once

#include "core/messageview.h"

#include <QAbstractTableModel>

#include <deque>
#include <string>

class MessageLog : public QAbstractTableModel, public MessageView {
public:
    enum Column { IconColumn, TimestampColumn, TypeColumn, MessageColumn, ColumnCount };
    enum Role { TypeRole = Qt::UserRole, ColourRole };
    static constexpr int kMaxRows = 1000;

    struct Row {
        std::string timestamp;  // local time "%H:%M:%S" when the row was added
        MessageType type;
        std::string text;
    };

    explicit MessageLog(QObject *parent = nullptr);

    void AddMessage(MessageType type, const std::string &text) override;

    const std::deque<Row> &Rows() const { return rows; }
    // Every row as tessaro-cli prints it (LogRowText), each ending in a line end.
    std::string Text() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::deque<Row> rows;
};

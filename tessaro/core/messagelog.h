// SPDX-License-Identifier: MIT
// The message log as a table model: at most 1000 rows of time stamp, type and text, the
// oldest dropped first. Columns: 0 the icon (no text), 1 "Timestamp", 2 "Type",
// 3 "Message". The log view shows it; the type of a row (TypeRole) selects its icon and
// colour (ColourRole, 0xRRGGBB).
//
// Rows may also be staged: they take their time stamp when staged and join the table when
// published, all of a burst in one removal of the oldest rows and one insertion, so that a
// view follows a burst at the cost of one change.
#pragma once

#include "core/messageview.h"
#include "core/timeformat.h"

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

    // Stages the row and publishes it at once.
    void AddMessage(MessageType type, const std::string &text) override;
    // Stages the row: it is stamped now and joins the table at the next PublishStaged.
    void Stage(MessageType type, const std::string &text);
    // The staged rows join the table, the oldest rows going to keep at most kMaxRows.
    void PublishStaged();
    bool HasStaged() const { return !staged.empty(); }

    const std::deque<Row> &Rows() const { return rows; }
    // Every row as tessaro-cli prints it (LogRowText), each ending in a line end; staged
    // rows too.
    std::string Text() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::deque<Row> rows;
    std::deque<Row> staged;
    LocalTimeOfDayFormatter stamps;  // the rows' "%H:%M:%S", without a conversion each
};

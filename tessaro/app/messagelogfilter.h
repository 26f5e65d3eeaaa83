// SPDX-License-Identifier: MIT
// Which rows of the message log the pane shows: all of them, or only the errors and
// warnings. While only those are shown the "Message" caption says so, so that a quiet
// pane is not mistaken for a quiet session.
#pragma once

#include <QSortFilterProxyModel>

class MessageLogFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit MessageLogFilter(QObject *parent = nullptr);

    bool ErrorsAndWarningsOnly() const { return errorsAndWarningsOnly; }
    void SetErrorsAndWarningsOnly(bool only);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool errorsAndWarningsOnly = false;
};

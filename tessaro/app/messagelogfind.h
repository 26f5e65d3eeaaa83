// SPDX-License-Identifier: MIT
// Find in the message log: the next row, from a given one on, whose shown texts (time
// stamp, type or message) contain a text, ignoring case. The search goes round the end of
// the rows to their beginning (or the other way) and so finds every row once.
#pragma once

#include <QString>

class QAbstractItemModel;

enum class FindDirection { Forward, Backward };

// The first matching row at start or after it (Forward) or at start or before it
// (Backward), going round at the end; start outside the rows is taken round too. -1 when
// no row matches or the text is empty.
int FindLogRow(const QAbstractItemModel &rows, const QString &text, int start,
               FindDirection direction);

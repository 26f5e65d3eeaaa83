// SPDX-License-Identifier: MIT
// The small find bar of the message log: a text field, previous and next buttons, a word
// on the outcome ("Not found", "Search wrapped") and a close button. Typing searches from
// the current row on; Return and the down button find the next row, Shift+Return and the up
// button the previous one; Escape closes the bar. The log does the searching.
#pragma once

#include "app/messagelogfind.h"

#include <QFrame>

class QLabel;
class QLineEdit;

class MessageFindBar : public QFrame {
    Q_OBJECT
public:
    explicit MessageFindBar(QWidget *parent = nullptr);

    QLineEdit *TextField() const { return field; }
    QString Outcome() const;
    // Shows the outcome of a search: found (wrapped or not) or not found.
    void ShowOutcome(bool found, bool wrapped);
    // Opens the bar with the text selected, ready to be typed over.
    void Open();

signals:
    // fromCurrent: the current row may itself be the one found (while typing).
    void findRequested(const QString &text, FindDirection direction, bool fromCurrent);
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Close();

    QLineEdit *field;
    QLabel *outcome;
};

// SPDX-License-Identifier: MIT
// A digits-only edit with up/down arrows beside it (an edit and its buddy up-down control):
// the arrows, the arrow keys and the wheel set the edit's number one up or down within
// Minimum()..Maximum(). What the user types is kept as typed while he types; the text is
// committed by Return, by leaving the edit and by every arrow, and whoever owns the edit
// corrects it then (textCommitted).
#pragma once

#include <QAbstractSpinBox>

class CUpDownEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    CUpDownEdit(int minimum, int maximum, int position, QWidget *parent = nullptr);

    int Minimum() const { return minimum; }
    int Maximum() const { return maximum; }
    QString Text() const;
    // Replaces the text; commits nothing.
    void SetText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Return, the focus leaving the edit, and each arrow: before the step with the text as
    // typed (the owner may correct it, and the step goes on from there), after it with the
    // stepped number.
    void textCommitted(const QString &text);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    // The number the arrows count from: the edit's number, the last position when the text
    // is not a number.
    int Position() const;

    int minimum;
    int maximum;
    mutable int lastPosition;
};

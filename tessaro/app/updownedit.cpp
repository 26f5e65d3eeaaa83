// SPDX-License-Identifier: MIT
#include "app/updownedit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

// Keeps the number as plain text in a spin box's line edit and works it out only when a step or
// the arrows' state needs it. Typing is limited to digits but not to the range; Position clamps
// the number when it is read. Owners hear of commits through textCommitted and may rewrite the
// text in their slot.
CUpDownEdit::CUpDownEdit(int minimum, int maximum, int position, QWidget *parent)
    : QAbstractSpinBox(parent), minimum(minimum), maximum(maximum), lastPosition(position)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(false);
    lineEdit()->setText(QString::number(position));
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { emit textCommitted(Text()); });
}

QString CUpDownEdit::Text() const { return lineEdit()->text(); }

void CUpDownEdit::SetText(const QString &text) { lineEdit()->setText(text); }

QValidator::State CUpDownEdit::validate(QString &input, int &) const
{
    // Empty text passes too, so the edit can be cleared while typing.
    for (QChar c : input)
        if (c < u'0' || c > u'9')
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

int CUpDownEdit::Position() const
{
    bool ok = false;
    const uint value = Text().toUInt(&ok);
    // With a range of 1 to 100, "120" counts as 100; empty text leaves the last position in force.
    if (ok)
        lastPosition = int(std::clamp<uint>(value, uint(minimum), uint(maximum)));
    return lastPosition;
}

void CUpDownEdit::stepBy(int steps)
{
    // Position is read only after this signal, so a correction made by a slot is what gets
    // stepped.
    emit textCommitted(Text());
    const int next = std::clamp(Position() + steps, minimum, maximum);
    SetText(QString::number(next));
    lineEdit()->selectAll();
    emit textCommitted(Text());
}

QAbstractSpinBox::StepEnabled CUpDownEdit::stepEnabled() const
{
    const int position = Position();
    StepEnabled enabled = StepNone;
    if (position < maximum)
        enabled |= StepUpEnabled;
    if (position > minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

QSize CUpDownEdit::sizeHint() const
{
    ensurePolished();
    // Room for one digit more than the largest number, as a spin box would give it.
    const QFontMetrics metrics(fontMetrics());
    const int width = metrics.horizontalAdvance(QString(QString::number(maximum).size() + 1, u'0'));
    const QSize content(width + 2, lineEdit()->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
}

QSize CUpDownEdit::minimumSizeHint() const { return sizeHint(); }

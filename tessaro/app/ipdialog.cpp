// SPDX-License-Identifier: MIT
#include "app/ipdialog.h"

#include "core/ipv4text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// 0 to 255 in at most three digits, leading zeros allowed; a keystroke or paste that would
// leave this range is refused.
const QRegularExpression kNumberUpTo255(QStringLiteral("[01]?[0-9]{0,2}|2[0-4][0-9]|25[0-5]"));

}  // namespace

// Shows an IPv4 address as four small edits that act as one field and reads it back as one 32-bit
// number. Keys pass through eventFilter to KeyPressed before a box sees them, while a third digit
// comes back through textEdited; from there MoveOn, MoveBack or Paste cross the boxes. The mark in
// enteredAutomatically links these paths: MoveOn sets it, and the next key other than a bare
// modifier, a click or a loss of focus clears it.
CIpDialog::CIpDialog(uint32_t address, QWidget *parent) : QDialog(parent), address(address)
{
    setWindowTitle(QStringLiteral("IP Address"));

    auto *field = new QFrame;
    field->setFrameShape(QFrame::StyledPanel);
    field->setFrameShadow(QFrame::Sunken);
    field->setBackgroundRole(QPalette::Base);
    field->setAutoFillBackground(true);
    auto *numbers = new QHBoxLayout(field);
    numbers->setContentsMargins(2, 1, 2, 1);
    numbers->setSpacing(0);
    for (int index = 0; index < 4; ++index) {
        if (index > 0)
            numbers->addWidget(new QLabel(QStringLiteral(".")));
        QLineEdit *box = boxes[size_t(index)] = new QLineEdit;
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setValidator(new QRegularExpressionValidator(kNumberUpTo255, box));
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 4);
        // The first box takes the top byte: for 0xC0A80001 index 0 shifts by 24 and gives 192,
        // index 3 shifts by 0 and gives 1.
        box->setText(QString::number((address >> (8 * (3 - index))) & 0xFF));
        box->installEventFilter(this);
        connect(box, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
        // textEdited reports the user's edits only, so the setText calls in Paste do not move the
        // focus. The cursor test keeps the focus when a digit is typed in front of "23": the text
        // is "123" but the cursor stands at 1.
        connect(box, &QLineEdit::textEdited, this, [this, index, box](const QString &text) {
            if (text.size() == 3 && box->cursorPosition() == 3)
                MoveOn(index, true);
        });
        numbers->addWidget(box);
    }
    // The dialog opens on the first number, selected, so that typing replaces the address.
    boxes[0]->setFocus();
    boxes[0]->selectAll();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter KVDT IP address...")));
    layout->addWidget(field);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Reads the address back; an empty box gives 0.
void CIpDialog::accept()
{
    // Each box pushes the earlier ones up a byte: 192, 168, 0, 1 builds 0xC0, 0xC0A8, 0xC0A800,
    // 0xC0A80001. The cap at 255 keeps a number set by code, which the validator does not refuse,
    // from spilling into its neighbour.
    uint32_t entered = 0;
    for (QLineEdit *box : boxes)
        entered = (entered << 8) | uint32_t(std::min(box->text().toUInt(), 255u));
    // Written only on OK, so Cancel leaves the address the dialog was opened with.
    address = entered;
    QDialog::accept();
}

int CIpDialog::IndexOf(QObject *box) const
{
    const auto found = std::find(boxes.begin(), boxes.end(), box);
    return found == boxes.end() ? -1 : int(found - boxes.begin());
}

bool CIpDialog::eventFilter(QObject *watched, QEvent *event)
{
    const int index = IndexOf(watched);
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (KeyPressed(index, *static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::ContextMenu:
        ShowContextMenu(index, static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
        // After a click into the box, or once the focus has left it, a dot or Backspace has its
        // plain meaning again.
        if (index == enteredAutomatically)
            enteredAutomatically = -1;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool CIpDialog::KeyPressed(int index, const QKeyEvent &key)
{
    // A modifier pressed on its own is part of the next key (Shift for the dot on some
    // keyboards), not a key of its own.
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    // Read before it is cleared, so the mark serves for one key. After "192" in the first box the
    // focus is in the second: one dot is swallowed, another moves on to the third.
    const bool justEntered = index == enteredAutomatically;
    enteredAutomatically = -1;
    QLineEdit *box = boxes[size_t(index)];
    if (key.matches(QKeySequence::Paste)) {
        Paste(index);
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Period:
        // The dot after a third digit has been typed for the user already.
        if (!justEntered)
            MoveOn(index, false);
        return true;
    case Qt::Key_Backspace:
        // A number just entered is selected, which the cursor test would turn down, so justEntered
        // counts by itself. Index 0 is kept out because MoveBack needs a box before it.
        if (index > 0 && key.modifiers() == Qt::NoModifier
            && (justEntered || (box->cursorPosition() == 0 && !box->hasSelectedText()))) {
            MoveBack(index);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CIpDialog::MoveOn(int from, bool automatic)
{
    if (from + 1 >= int(boxes.size()))
        return;
    QLineEdit *next = boxes[size_t(from + 1)];
    next->setFocus(Qt::TabFocusReason);
    next->selectAll();
    if (automatic)
        enteredAutomatically = from + 1;
}

void CIpDialog::MoveBack(int from)
{
    QLineEdit *previous = boxes[size_t(from - 1)];
    previous->setFocus(Qt::OtherFocusReason);
    // Puts the cursor at the end with nothing selected, so that a single digit goes: "192" becomes
    // "19".
    previous->end(false);
    previous->backspace();
}

void CIpDialog::Paste(int index)
{
    uint32_t pasted = 0;
    if (!ParseIpv4(QApplication::clipboard()->text().trimmed().toStdString(), pasted)) {
        boxes[size_t(index)]->paste();  // a number, or refused with a beep
        return;
    }
    for (int box = 0; box < int(boxes.size()); ++box)
        boxes[size_t(box)]->setText(QString::number((pasted >> (8 * (3 - box))) & 0xFF));
    QLineEdit *last = boxes.back();
    last->setFocus(Qt::OtherFocusReason);
    last->end(false);
}

// The box's own menu, with its Paste taking whole addresses as the keys do.
void CIpDialog::ShowContextMenu(int index, const QPoint &globalPosition)
{
    QLineEdit *box = boxes[size_t(index)];
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    for (QAction *action : menu->actions()) {
        // The toolkit connects its Paste by name or by pointer, depending on its version.
        const bool paste = disconnect(action, SIGNAL(triggered()), box, SLOT(paste()))
            || disconnect(action, &QAction::triggered, box, &QLineEdit::paste);
        // Only an action that was wired to the box's own paste gets here, so it is recognised
        // without its translated text and does not paste twice.
        if (paste)
            connect(action, &QAction::triggered, this, [this, index] { Paste(index); });
    }
    menu->exec(globalPosition);
}

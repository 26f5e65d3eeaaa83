// SPDX-License-Identifier: MIT
#include "app/messagefindbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

// Turns typing, button clicks and keys into findRequested signals and leaves the search to whoever
// receives them, who reports back through ShowOutcome. Open and Close switch the bar's visibility,
// and closed tells the owner that the user has finished. The text field holds the search text for
// each request, so no copy of it is kept here.
MessageFindBar::MessageFindBar(QWidget *parent)
    : QFrame(parent),
      field(new QLineEdit),
      outcome(new QLabel)
{
    setFrameShape(StyledPanel);
    setAutoFillBackground(true);
    field->setPlaceholderText("Find in log");
    field->setClearButtonEnabled(true);
    field->setMinimumWidth(180);

    const auto button = [](Qt::ArrowType arrow, const QString &tip) {
        auto *b = new QToolButton;
        b->setArrowType(arrow);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        // Without focus of its own, a clicked button leaves the keyboard in the text field, and
        // typing can go on at once.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    QToolButton *previous = button(Qt::UpArrow, "Find the previous row (Shift+Return)");
    QToolButton *next = button(Qt::DownArrow, "Find the next row (Return)");
    auto *close = new QToolButton;
    close->setText(QString(QChar(0x00D7)));
    close->setToolTip("Close the find bar (Escape)");
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(field);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(outcome);
    layout->addWidget(close);

    // The search starts at the current row itself, so a row that still matches the longer text
    // stays the one found.
    connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
        emit findRequested(text, FindDirection::Forward, true);
    });
    connect(next, &QToolButton::clicked, this,
            [this] { emit findRequested(field->text(), FindDirection::Forward, false); });
    connect(previous, &QToolButton::clicked, this,
            [this] { emit findRequested(field->text(), FindDirection::Backward, false); });
    connect(close, &QToolButton::clicked, this, &MessageFindBar::Close);
    hide();
}

QString MessageFindBar::Outcome() const { return outcome->text(); }

void MessageFindBar::ShowOutcome(bool found, bool wrapped)
{
    outcome->setText(!found ? "Not found" : wrapped ? "Search wrapped" : QString());
    QPalette colours = field->palette();
    // The normal colour comes from the bar's palette, because the field's own may still be tinted
    // by an earlier miss. An empty field is not tinted.
    colours.setColor(QPalette::Base,
                     found || field->text().isEmpty() ? palette().color(QPalette::Base)
                                                      : QColor(255, 220, 220));
    field->setPalette(colours);
    // The outcome's text changes the width the bar needs.
    adjustSize();
}

void MessageFindBar::Open()
{
    outcome->clear();
    show();
    raise();
    adjustSize();
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

// The line edit passes Return and Escape on to its parent, which is how they arrive here.
void MessageFindBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit findRequested(field->text(),
                           event->modifiers() & Qt::ShiftModifier ? FindDirection::Backward
                                                                  : FindDirection::Forward,
                           false);
        return;
    case Qt::Key_Escape:
        Close();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void MessageFindBar::Close()
{
    // Hidden first, so that receivers of closed already find the bar gone.
    hide();
    emit closed();
}

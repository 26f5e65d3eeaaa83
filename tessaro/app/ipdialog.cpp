#include "app/ipdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// 0 to 255, leading zeros allowed; a keystroke that would leave this range is refused.
const QRegularExpression kNumberUpTo255(QStringLiteral("[01]?[0-9]{0,2}|2[0-4][0-9]|25[0-5]"));

}  // namespace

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
        box->setMaxLength(3);
        box->setValidator(new QRegularExpressionValidator(kNumberUpTo255, box));
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 4);
        box->setText(QString::number((address >> (8 * (3 - index))) & 0xFF));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, index](const QString &text) {
            if (text.size() == 3)
                MoveOn(index);
        });
        numbers->addWidget(box);
    }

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
    uint32_t entered = 0;
    for (QLineEdit *box : boxes)
        entered = (entered << 8) | uint32_t(std::min(box->text().toUInt(), 255u));
    address = entered;
    QDialog::accept();
}

bool CIpDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Period) {
        const auto box = std::find(boxes.begin(), boxes.end(), watched);
        if (box != boxes.end()) {
            MoveOn(int(box - boxes.begin()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CIpDialog::MoveOn(int from)
{
    if (from + 1 >= int(boxes.size()))
        return;
    QLineEdit *next = boxes[size_t(from + 1)];
    next->setFocus(Qt::TabFocusReason);
    next->selectAll();
}

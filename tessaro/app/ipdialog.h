// SPDX-License-Identifier: MIT
// The "IP Address" dialog: the terminal's IPv4 address in four number boxes of 0..255. An
// empty box counts as 0. The boxes behave as one address field: a dot or a third digit
// moves on to the next box, Backspace at the start of a box carries on in the box before
// it, and a whole dotted address pasted into any box fills all four.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QLineEdit;

class CIpDialog : public QDialog {
    Q_OBJECT
public:
    // The first number of the dotted form is the most significant byte (0xC0A80001 is
    // 192.168.0.1).
    explicit CIpDialog(QWidget *parent = nullptr) : CIpDialog(0, parent) {}
    explicit CIpDialog(uint32_t address, QWidget *parent = nullptr);

    // The address shown when the dialog opened, or as read back by OK.
    uint32_t Address() const { return address; }
    QLineEdit *NumberBox(int index) const { return boxes.at(size_t(index)); }

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int IndexOf(QObject *box) const;
    // Handles the keys that cross boxes; false for a key the box handles itself.
    bool KeyPressed(int index, const QKeyEvent &key);
    // To the next box with its number selected; `automatic` after a third digit.
    void MoveOn(int from, bool automatic);
    // Backspace at the start of box `from`: the last digit of the box before it goes.
    void MoveBack(int from);
    // The clipboard into box `index`: an address fills every box, anything else is
    // inserted as typed text would be.
    void Paste(int index);
    void ShowContextMenu(int index, const QPoint &globalPosition);

    uint32_t address;
    std::array<QLineEdit *, 4> boxes{};
    // The box just entered by the move after a third digit, until a key other than the
    // dot lands in it: there a dot is taken as the one the user typed after the third
    // digit, and Backspace corrects the box before. -1 for none.
    int enteredAutomatically = -1;
};

// The "IP Address" dialog: the terminal's IPv4 address in four number boxes of 0..255. An
// empty box counts as 0. Typing a dot, or a third digit, moves on to the next box.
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
    void MoveOn(int from);

    uint32_t address;
    std::array<QLineEdit *, 4> boxes{};
};

// SPDX-License-Identifier: MIT
// A text that behaves like a link in a web page: blue until opened, purple after, red while
// the mouse is over it, with a pointing hand and the link target as its tool tip. A click
// opens the target with the desktop's handler for web and e-mail links; a failure beeps
// and says so in a warning box.
#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QUrl>

#include <functional>

class CHyperLink : public QLabel {
    Q_OBJECT
public:
    enum UnderlineMode { UnderlineOnHover = -1, UnderlineNever = 0, UnderlineAlways = 1 };
    // Hands a link to the desktop; true when it was opened.
    using LinkOpener = std::function<bool(const QUrl &)>;

    // The text is shown as it is (never as markup); an empty target takes the text, and an
    // empty text shows the target.
    explicit CHyperLink(const QString &text = QString(), QWidget *parent = nullptr);

    void SetLinkTarget(const QString &target);
    QString GetLinkTarget() const { return target; }
    // An invalid hover colour stands for the palette's highlight colour.
    void SetLinkColours(const QColor &link, const QColor &visited, const QColor &hover);
    QColor GetLinkColour() const { return linkColour; }
    QColor GetVisitedColour() const { return visitedColour; }
    QColor GetHoverColour() const { return hoverColour; }
    void SetVisitedState(bool visited);
    bool IsVisited() const { return visited; }
    bool IsHovering() const { return hovering; }
    void SetHandCursor(const QCursor &cursor);
    QCursor GetHandCursor() const { return handCursor; }
    void SetUnderlineMode(UnderlineMode mode);
    UnderlineMode GetUnderlineMode() const { return underlineMode; }
    // On: the link is as wide as its text; off: it takes the width its layout gives it.
    void SetFitToText(bool fit);
    bool GetFitToText() const { return fitToText; }

    // Opens an address: web (http, https, also a bare "www." name) and e-mail (mailto)
    // links only, so that a link can never start a program or open a local file. Success
    // marks the link visited; a failure beeps and shows "Unable to open hyperlink:" with the
    // reason. Returns whether the address was opened.
    bool OpenLink(const QString &address);
    // The desktop's handler by default; tests put in their own.
    void SetLinkOpener(LinkOpener opener) { openLink = std::move(opener); }

    // The link colour that shows now.
    QColor CurrentColour() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void SetHovering(bool hovering);
    void UpdateLook();

    QColor linkColour{0, 0, 238};
    QColor visitedColour{85, 26, 139};
    QColor hoverColour{255, 0, 0};
    bool hovering = false;
    bool visited = false;
    bool pressed = false;
    UnderlineMode underlineMode = UnderlineOnHover;
    bool fitToText = true;
    QString target;
    QCursor handCursor{Qt::PointingHandCursor};
    LinkOpener openLink;
};

// The web or e-mail link an address stands for; an invalid URL for anything else (a file,
// a program, an empty text).
QUrl WebOrMailUrl(const QString &address);

// SPDX-License-Identifier: MIT
#include "app/hyperlink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTextDocument>

CHyperLink::CHyperLink(const QString &text, QWidget *parent)
    : QLabel(parent), openLink([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    // Characters that look like markup are shown as they are.
    setTextFormat(Qt::PlainText);
    setText(text);
    // The text serves as the target until another one is set.
    SetLinkTarget(text);
    setCursor(handCursor);
    SetFitToText(true);
    UpdateLook();
}

void CHyperLink::SetLinkTarget(const QString &newTarget)
{
    target = newTarget;
    // Only a label without text takes the target as its text; a later target changes the tool tip
    // but not the text.
    if (text().isEmpty())
        setText(target);
    // Tool tips detect rich text by themselves, so the target is escaped to appear literally, on
    // one line.
    setToolTip(Qt::convertFromPlainText(target, Qt::WhiteSpaceNoWrap));
}

void CHyperLink::SetLinkColours(const QColor &link, const QColor &visitedLink, const QColor &hover)
{
    linkColour = link;
    visitedColour = visitedLink;
    hoverColour = hover;
    UpdateLook();
}

void CHyperLink::SetVisitedState(bool isVisited)
{
    visited = isVisited;
    UpdateLook();
}

void CHyperLink::SetHandCursor(const QCursor &cursor)
{
    handCursor = cursor;
    setCursor(handCursor);
}

void CHyperLink::SetUnderlineMode(UnderlineMode mode)
{
    if (mode == underlineMode)
        return;
    underlineMode = mode;
    UpdateLook();
}

void CHyperLink::SetFitToText(bool fit)
{
    fitToText = fit;
    // Fixed keeps the label as wide as its text, and with it the area that takes clicks; Preferred
    // lets a layout stretch both.
    setSizePolicy(fit ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateGeometry();
}

QColor CHyperLink::CurrentColour() const
{
    // Hovering wins over the visited state, and an unset hover colour falls back to the palette's
    // highlight.
    if (hovering)
        return hoverColour.isValid() ? hoverColour : palette().color(QPalette::Highlight);
    return visited ? visitedColour : linkColour;
}

void CHyperLink::UpdateLook()
{
    // Starts from the current palette and font, so that only the text colour and the underline
    // change.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, CurrentColour());
    setPalette(colours);
    QFont look = font();
    look.setUnderline(underlineMode == UnderlineAlways || (underlineMode == UnderlineOnHover && hovering));
    setFont(look);
}

void CHyperLink::SetHovering(bool isHovering)
{
    // Palette and font are applied again only on a real change.
    if (hovering == isHovering)
        return;
    hovering = isHovering;
    UpdateLook();
}

void CHyperLink::enterEvent(QEnterEvent *event)
{
    SetHovering(true);
    QLabel::enterEvent(event);
}

void CHyperLink::leaveEvent(QEvent *event)
{
    SetHovering(false);
    QLabel::leaveEvent(event);
}

void CHyperLink::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is held clears this, so the release that follows
    // is no click.
    pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click: pressed and released on the link.
void CHyperLink::mouseReleaseEvent(QMouseEvent *event)
{
    // The widget that got the press also gets the release, even outside its bounds; dragging off
    // the link before letting go therefore cancels the click.
    const bool click = pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed = false;
    QLabel::mouseReleaseEvent(event);
    // Comes last because a failure runs a modal box, with its own event loop, inside this call; by
    // then the press is already cleared.
    if (click)
        OpenLink(target);
}

bool CHyperLink::OpenLink(const QString &address)
{
    // The pointer may end up over another window without a leave event, so the hover look is
    // dropped first.
    SetHovering(false);
    const QUrl url = WebOrMailUrl(address);
    // Doubles as the result: it stays empty only when the link was opened, and only then does the
    // link count as visited.
    QString failure;
    // An address that WebOrMailUrl() rejects never reaches openLink; an empty openLink counts as a
    // failure to open.
    if (!url.isValid())
        failure = QStringLiteral("Only web and e-mail links can be opened:\n") + address;
    else if (!openLink || !openLink(url))
        failure = QStringLiteral("No application could be found to open\n") + url.toDisplayString();
    if (failure.isEmpty()) {
        SetVisitedState(true);
        return true;
    }
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QStringLiteral("Unable to open hyperlink:\n\n") + failure, QMessageBox::Ok, this);
    // The message contains the address, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

QUrl WebOrMailUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    // Strict mode rejects malformed input instead of repairing it.
    QUrl url(trimmed, QUrl::StrictMode);
    if (url.scheme().isEmpty() && trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        url = QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A web address needs a host and a mail address a recipient, so "http:" or "mailto:" alone is
    // refused, as is a scheme such as "file".
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
    // The empty QUrl is not valid, which is how the caller recognises a refusal.
    return url.isValid() && (web || mail) ? url : QUrl();
}

// SPDX-License-Identifier: MIT
// The program's pictures, drawn as shapes so that they stay sharp at every size and screen
// scale: the application icon and the four icons of the message log.
#pragma once

#include "core/sessiontypes.h"

#include <QIcon>

class QPainter;
class QRectF;

// Icons that draw themselves at the size and device pixel ratio asked for.
QIcon AppIcon();
QIcon MessageTypeIcon(MessageType type);

// The pictures themselves, painted into the largest square centred in `box`. Painting needs
// no application object, so a build step can write the icon file with it.
void PaintAppIcon(QPainter &painter, const QRectF &box);
void PaintMessageTypeIcon(QPainter &painter, const QRectF &box, MessageType type);

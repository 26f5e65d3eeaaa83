// SPDX-License-Identifier: MIT
// The maker's logo of the about box: a wordmark under an orbit, 350 x 130 at its natural
// size, painted at whatever size and pixel density it is shown.
#pragma once

#include <QSize>

class QPainter;
class QRectF;

inline constexpr QSize kMakerLogoSize{350, 130};

// Paints the logo into box, keeping its proportions (centred).
void PaintMakerLogo(QPainter &painter, const QRectF &box);

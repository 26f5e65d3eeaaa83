// SPDX-License-Identifier: MIT
#include "display/viewstyle.h"

QFont viewstyle::BoldSansFont(int pixelSize)
{
    QFont font(QStringLiteral("Sans Serif"));
    // Lets Qt choose another sans-serif face where the named one is missing.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Bold);
    return font;
}

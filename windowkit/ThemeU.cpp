/*
 * Builds the program's font: Liberation Sans first, then Arial, sized in pixels.
 */
#include "windowkit/ThemeU.h"

#include <QStringList>

QFont ArialFont(int pixelSize, bool bold)
{
    QFont font(QStringList {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

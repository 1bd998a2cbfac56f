#pragma once
// Colour values (red in the low byte) as Qt's colours, and back.

#include "notes/NoteColorsU.h"

#include <QColor>

inline QColor ToQColor(TColorValue value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline TColorValue FromQColor(const QColor& color)
{
    return TColorValue(color.red()) | (TColorValue(color.green()) << 8) | (TColorValue(color.blue()) << 16);
}

#pragma once
// Colour texts: six hexadecimal digits RRGGBB, the form in which every note colour is stored and edited.
// A colour value is a 32-bit number with red in bits 0-7, green in 8-15 and blue in 16-23.

#include <QString>

using TColorValue = quint32;

// The value of one hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
int HexDigitValue(QChar ch);

// Two upper-case digits each for red, green and blue; bits 24-31 are ignored.
QString ColorToText(TColorValue color);

// Reads the pairs at characters 1, 3 and 5 (the last pair may hold a single digit, as in "ffff8"); either
// letter case. Throws EConvertError when a pair is empty or holds anything but hexadecimal digits.
// Characters after the sixth are not looked at.
TColorValue TextToColor(const QString& text);

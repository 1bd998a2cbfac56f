/*
 * Converts between colour values and their RRGGBB texts; red sits in the value's low byte but
 * comes first in the text.
 */
#include "notes/NoteColorsU.h"

#include "base/ErrorU.h"

int HexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

namespace {
TColorValue ColorPart(const QString& text, qsizetype start)
{
    // Near the end of the text, mid returns fewer than two characters: one for a five-character
    // text at start 4, none beyond it. Only the empty case throws.
    const QString part = text.mid(start, 2);
    if (part.isEmpty())
        throw EConvertError(QStringLiteral("\u201E%1\u201D nie jest kolorem").arg(text));
    TColorValue value = 0;
    for (const QChar ch : part) {
        const int digit = HexDigitValue(ch);
        if (digit < 0)
            throw EConvertError(QStringLiteral("\u201E%1\u201D nie jest kolorem").arg(text));
        value = value * 16 + TColorValue(digit);
    }
    return value;
}
}

QString ColorToText(TColorValue color)
{
    const auto hex = [](TColorValue part) { return QStringLiteral("%1").arg(part & 0xFF, 2, 16, QLatin1Char('0')); };
    // Byte 0 (red) is written first: 0x0082FFFF gives "FFFF82".
    return (hex(color) + hex(color >> 8) + hex(color >> 16)).toUpper();
}

TColorValue TextToColor(const QString& text)
{
    // For "ffff82", red and green are FF and blue is 82, so the value is 0x82FFFF; any bad pair
    // throws with the whole text in the message.
    const TColorValue blue = ColorPart(text, 4);
    const TColorValue green = ColorPart(text, 2);
    const TColorValue red = ColorPart(text, 0);
    return red | (green << 8) | (blue << 16);
}

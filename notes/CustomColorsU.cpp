/*
 * Reads and writes the colour dialog's custom colours as entries of the inherited setting lines.
 * Each slot is keyed by a letter name, and Slots reads every value through ReadHex, falling back
 * to EmptySlot. SetSlots writes the sixteen values back under the same keys. FirstColor reads
 * whatever value the first line holds, whatever its key.
 */
#include "notes/CustomColorsU.h"

#include "tasks/AppDirU.h"
#include "tasks/StoredTextU.h"

namespace {
QString SlotName(int slot)
{
    // Slot 0 gives "ColorA" and slot 15 gives "ColorP"; only slots 0 to SlotCount - 1 give letter
    // keys.
    return QStringLiteral("Color") + QChar(u'A' + slot);
}

// Up to eight hexadecimal digits, as the colour dialog stores a 32-bit value.
std::optional<TColorValue> ReadHex(const QString& text)
{
    // More than eight digits could not fit in 32 bits, so such a text reads as no colour rather
    // than wrapping.
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    TColorValue value = 0;
    for (const QChar ch : text) {
        const int digit = HexDigitValue(ch);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + TColorValue(digit);
    }
    return value;
}
}

TCustomColors::TCustomColors()
{
    Lines = {QStringLiteral("ColorA=0082FFFF"), QStringLiteral("ColorB=00A2A258"), QStringLiteral("ColorC=004FAE6B"),
             QStringLiteral("ColorD=00847A79")};
}

QString TCustomColors::FilePath()
{
    return DataDir() + QStringLiteral("kolory.dat");
}

TCustomColors::TSlots TCustomColors::Slots() const
{
    TSlots values;
    for (int slot = 0; slot < SlotCount; ++slot)
        values[size_t(slot)] = ReadHex(Value(SlotName(slot))).value_or(EmptySlot);
    return values;
}

void TCustomColors::SetSlots(const TSlots& values)
{
    for (int slot = 0; slot < SlotCount; ++slot)
        SetValue(SlotName(slot), QStringLiteral("%1").arg(values[size_t(slot)], 6, 16, QLatin1Char('0')).toUpper());
}

std::optional<TColorValue> TCustomColors::FirstColor() const
{
    if (Lines.isEmpty())
        return std::nullopt;
    const QString& first = Lines.first();
    const qsizetype equals = first.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    // The key before '=' is not checked, so any key=value first line counts. Only up to 50
    // characters after the '=' are taken, and anything over eight digits is refused by ReadHex.
    return ReadHex(first.mid(equals + 1, 50));
}

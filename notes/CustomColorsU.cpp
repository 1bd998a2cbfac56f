#include "notes/CustomColorsU.h"

#include "tasks/AppDirU.h"
#include "tasks/StoredTextU.h"

#include <QFile>

namespace {
QString SlotName(int slot)
{
    return QStringLiteral("Color") + QChar(u'A' + slot);
}

// Up to eight hexadecimal digits, as the colour dialog stores a 32-bit value.
std::optional<TColorValue> ReadHex(const QString& text)
{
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

// The index of the line "Name=...", names compared without regard to case; -1 when there is none.
qsizetype IndexOfName(const QStringList& lines, const QString& name)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        if (equals >= 0 && lines[i].left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
}

TCustomColors::TCustomColors()
    : Lines {QStringLiteral("ColorA=0082FFFF"), QStringLiteral("ColorB=00A2A258"), QStringLiteral("ColorC=004FAE6B"),
             QStringLiteral("ColorD=00847A79")}
{
}

QString TCustomColors::FilePath()
{
    return DataDir() + QStringLiteral("kolory.dat");
}

void TCustomColors::LoadIfPresent()
{
    if (QFile::exists(FilePath()))
        Lines = ReadStoredLines(FilePath());
}

void TCustomColors::Save() const
{
    QString text;
    for (const QString& line : Lines)
        text += line + QLatin1String("\r\n");
    SaveStoredText(FilePath(), text);
}

TCustomColors::TSlots TCustomColors::Slots() const
{
    TSlots values;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const qsizetype index = IndexOfName(Lines, SlotName(slot));
        const QString value = index < 0 ? QString() : Lines[index].mid(Lines[index].indexOf(QLatin1Char('=')) + 1);
        values[size_t(slot)] = ReadHex(value).value_or(EmptySlot);
    }
    return values;
}

void TCustomColors::SetSlots(const TSlots& values)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString entry = SlotName(slot) + QLatin1Char('=')
            + QStringLiteral("%1").arg(values[size_t(slot)], 6, 16, QLatin1Char('0')).toUpper();
        const qsizetype index = IndexOfName(Lines, SlotName(slot));
        if (index < 0)
            Lines.append(entry);
        else
            Lines[index] = entry;
    }
}

std::optional<TColorValue> TCustomColors::FirstColor() const
{
    if (Lines.isEmpty())
        return std::nullopt;
    const QString& first = Lines.first();
    const qsizetype equals = first.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return ReadHex(first.mid(equals + 1, 50));
}

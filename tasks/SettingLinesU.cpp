/*
 * Holds a settings file's lines in memory and finds a setting by the text before its first "=" of
 * a line, ignoring case. LoadIfPresent replaces the lines, SetValue edits them, and SaveTo writes
 * them all back.
 */
#include "tasks/SettingLinesU.h"

#include "tasks/StoredTextU.h"

#include <QFile>

void TSettingLines::LoadIfPresent(const QString& path)
{
    if (QFile::exists(path))
        Lines = ReadStoredLines(path);
}

void TSettingLines::SaveTo(const QString& path) const
{
    QString text;
    for (const QString& line : Lines)
        text += line + QLatin1String("\r\n");
    SaveStoredText(path, text);
}

qsizetype TSettingLines::IndexOf(const QString& name) const
{
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const qsizetype equals = Lines[i].indexOf(QLatin1Char('='));
        // A line with no "=" never matches, and with two lines of one name only the first is
        // found, read or changed.
        if (equals >= 0 && Lines[i].left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TSettingLines::Value(const QString& name) const
{
    const qsizetype index = IndexOf(name);
    // Everything after the first "=" is the value: "Kolor=a=b" gives "a=b".
    return index < 0 ? QString() : Lines[index].mid(Lines[index].indexOf(QLatin1Char('=')) + 1);
}

void TSettingLines::SetValue(const QString& name, const QString& value)
{
    const QString line = name + QLatin1Char('=') + value;
    const qsizetype index = IndexOf(name);
    if (index < 0)
        Lines.append(line);
    else
        Lines[index] = line;
}

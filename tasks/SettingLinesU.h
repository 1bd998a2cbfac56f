#pragma once
// A small file of "Name=value" lines, names compared without regard to case. Lines the program does not
// know are kept as they are, so an older copy reading a newer file loses nothing.

#include <QStringList>

class TSettingLines
{
public:
    // Replaces the lines with the file's when it exists. Throws EError when it cannot be read.
    void LoadIfPresent(const QString& path);
    // Replaces the file with the lines, CR LF after each. Throws EError.
    void SaveTo(const QString& path) const;

    // The index of the setting's line; -1 when there is none.
    qsizetype IndexOf(const QString& name) const;
    // The text after the first "=" of the setting's line; empty when there is none.
    QString Value(const QString& name) const;
    // Changes the setting's line in place, or adds it at the end.
    void SetValue(const QString& name, const QString& value);

    QStringList Lines;
};

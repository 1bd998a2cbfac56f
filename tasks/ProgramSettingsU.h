#pragma once
// The program's own settings, kept in "ustawienia.dat" of the data folder, never in task files.

#include "tasks/SettingLinesU.h"

class TProgramSettings final : public TSettingLines
{
public:
    static QString FilePath();
    // Throws EError when the file is there but cannot be read.
    void LoadIfPresent() { TSettingLines::LoadIfPresent(FilePath()); }
    // Throws EError.
    void Save() const { SaveTo(FilePath()); }
};

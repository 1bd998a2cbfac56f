#pragma once
// The colour dialog's sixteen custom colours, kept in "kolory.dat" of the data folder: one line per slot,
// "ColorA=82FFFF" to "ColorP=...", the value a colour value in upper-case hexadecimal with at least six
// digits, FFFFFFFF for an empty slot. The file may hold fewer entries, in any order, and other lines; those
// are kept as they are. The first line names the default colour of a new note.

#include "notes/NoteColorsU.h"
#include "tasks/SettingLinesU.h"

#include <array>
#include <optional>

class TCustomColors final : public TSettingLines
{
public:
    static constexpr int SlotCount = 16;
    static constexpr TColorValue EmptySlot = 0xFFFFFFFF;
    using TSlots = std::array<TColorValue, SlotCount>;

    // The four colours every list starts with until the file exists.
    TCustomColors();

    static QString FilePath();
    // Throws EError when the file is there but cannot be read.
    void LoadIfPresent() { TSettingLines::LoadIfPresent(FilePath()); }
    // Throws EError.
    void Save() const { SaveTo(FilePath()); }

    // Slot A first; a slot without an entry, or whose value does not read as hexadecimal, is empty.
    TSlots Slots() const;
    // Sets all sixteen entries: an entry that exists changes in place, a missing one goes to the end.
    void SetSlots(const TSlots& values);

    // The colour of the first line's value, read as hexadecimal; none when it does not read.
    std::optional<TColorValue> FirstColor() const;
};

// The custom colours file: when it reads, its sixteen slots set back into it and saved give a file that reads
// as the same slots and saves the same text.

#include "FuzzStoreU.h"
#include "base/ErrorU.h"
#include "notes/CustomColorsU.h"

namespace {
struct TLoaded
{
    QByteArray slotValues;
    QByteArray saved;
};

// Reads the file as the colour dialog does, sets its slots back as the dialog does on closing, and saves.
TLoaded LoadAndSave()
{
    TCustomColors colors;
    try {
        colors.LoadIfPresent();
    } catch (const EError&) {
        return {};
    }
    (void)colors.FirstColor();
    const TCustomColors::TSlots slotValues = colors.Slots();
    colors.SetSlots(slotValues);
    colors.Save();
    return {QByteArray(reinterpret_cast<const char*>(slotValues.data()), qsizetype(sizeof slotValues)),
            TStoreFixture::Read(QStringLiteral("kolory.dat"))};
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EmptyDataFolder();
    TStoreFixture::Write(QStringLiteral("kolory.dat"), FuzzInput(data, size));
    const TLoaded first = LoadAndSave();
    if (first.saved.isEmpty())
        return 0;
    const TLoaded second = LoadAndSave();
    RequireSame("the colour slots", first.slotValues, second.slotValues);
    RequireSame("the colours file", first.saved, second.saved);
    return 0;
}

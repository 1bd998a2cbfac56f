// The list file, beside three task files that load: whatever the list holds, the tasks it loads are listed
// again when it is saved, and that list loads the same tasks and saves the same text.

#include "FuzzStoreU.h"
#include "StoredKindsU.h"

namespace {
const QList<QPair<QString, QByteArray>> taskFiles = {
    {"1.dat", "Notatka tekstowa\r\n10\r\n20\r\n200\r\n200\r\nFFFF82\r\nPierwsza\r\n"},
    {"2.dat", "Akcja systemowa\r\n01.04.2027\r\n21:30\r\n0\r\n\r\n"},
    {"100000.dat", "Przypomnienie\r\n01.04.2027\r\n09:00\r\n0\r\n0\r\n0\r\n01.04.2027\r\nInformacja\r\nTrzecia\r\n"},
};

struct TLoaded
{
    QStringList paths;
    QByteArray savedList;
};

// Loads the data folder; when any task loaded, saves the list and returns it with the loaded files.
TLoaded LoadAndSave()
{
    return WithOpenedStore([](TTaskList& list, TRecordingMessages& messages) {
        TLoaded loaded;
        if (list.Count() > 0) {
            loaded.paths = list.Serializer()->Paths();
            messages.shown.clear();
            list.Serializer()->SaveList();
            RequireNoMessage("while saving the list", messages);
            loaded.savedList = TStoreFixture::Read(QStringLiteral("list.dat"));
        }
        return loaded;
    });
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EmptyDataFolder();
    for (const auto& [name, content] : taskFiles)
        TStoreFixture::Write(name, content);
    TStoreFixture::Write(QStringLiteral("list.dat"), FuzzInput(data, size));
    const TLoaded first = LoadAndSave();
    if (first.paths.isEmpty())
        return 0;
    const TLoaded second = LoadAndSave();
    RequireSame("the loaded files", first.paths.join('\n').toUtf8(), second.paths.join('\n').toUtf8());
    RequireSame("the list file", first.savedList, second.savedList);
    return 0;
}

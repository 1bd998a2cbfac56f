// A task file of any kind (the kind follows from its first line, as the store reads it): when it loads, the
// saved file loads again and saves the same text.

#include "FuzzStoreU.h"
#include "StoredKindsU.h"

namespace {
const QString taskFile = QStringLiteral("1.dat");

// Loads the data folder with every kind, and when the task loaded, saves it and returns its file; otherwise
// returns nothing.
QByteArray LoadAndSave()
{
    return WithOpenedStore([](TTaskList& list, TRecordingMessages& messages) {
        if (list.Count() != 1)
            return QByteArray();
        RequireNoMessage("while loading a task that loaded", messages);
        list.SaveTask(list.Task(0));
        RequireNoMessage("while saving a task", messages);
        return TStoreFixture::Read(taskFile);
    });
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EmptyDataFolder();
    TStoreFixture::WriteTasks({{taskFile, FuzzInput(data, size)}});
    const QByteArray saved = LoadAndSave();
    if (saved.isEmpty())
        return 0;
    RequireSame("the task file", saved, LoadAndSave());
    return 0;
}

#pragma once
// A task list that knows one note kind, for the stored forms without any window. The data folder is the
// test's own TStoreFixture, so that a second fixture on the same folder is a restart.

#include "../core/StoreFixtureU.h"
#include "system/testing/RecordingMessagesU.h"
#include "tasks/TaskListU.h"

template<class Kind> class TStoredKindFixture
{
public:
    // Stores the given files (name, content) as the task list and loads them.
    void Load(const QList<QPair<QString, QByteArray>>& files)
    {
        TStoreFixture::WriteTasks(files);
        Open();
    }
    void Open() { list.OpenStore({{Kind::TypeTag, &Kind::CreateFromText}}); }

    Kind& Note(int index) const { return static_cast<Kind&>(*list.Task(index)); }

    TRecordingMessages messages;
    TTaskList list;
};

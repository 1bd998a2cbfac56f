#pragma once
// A data folder, a task list that knows every kind, and stand-ins for message boxes and the desktop layer.

#include "../core/StoreFixtureU.h"
#include "app/TaskKindsU.h"
#include "notes/NoteU.h"
#include "notes/TextNoteU.h"
#include "notes/VisualTextNoteU.h"
#include "system/testing/RecordingDesktopLayerU.h"
#include "system/testing/RecordingMessagesU.h"
#include "tasks/TaskListU.h"

class TNoteFixture
{
public:
    // Stores the given files (name, content) as the task list and loads them.
    void Load(const QList<QPair<QString, QByteArray>>& files)
    {
        TStoreFixture::WriteTasks(files);
        Open();
    }
    void Open() { list.OpenStore(TaskKinds()); }

    // Runs a new note's editor and lists what it made, as the task manager does.
    template<class Editor> void AddNew(Editor& editor, const QString& tag)
    {
        list.AddTask(tag, editor.AddNew(NotePlaces(list)));
    }

    // The note in row index, of the kind the test expects (a wrong kind throws).
    template<class Kind> Kind& As(int index) const { return dynamic_cast<Kind&>(*list.Task(index)); }

    TTextNote& Note(int index) const { return static_cast<TTextNote&>(*list.Task(index)); }
    TVisualTextNote& Window(int index) const { return *Note(index).Window; }

    // The place and size stored in a note's file, as "left top width height".
    static QByteArray StoredBounds(const QString& file)
    {
        return TStoreFixture::Read(file).split('\r').mid(1, 4).join().replace('\n', ' ').trimmed();
    }

    static QByteArray StoredNote(const QString& header, const QString& text)
    {
        return ("Notatka tekstowa\r\n" + header + "\r\n" + text + "\r\n").toUtf8();
    }

    TStoreFixture data;
    TRecordingMessages messages;
    TRecordingDesktopLayer layer;
    TTaskList list;
};

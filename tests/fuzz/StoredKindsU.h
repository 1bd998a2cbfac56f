#pragma once
// The five task kinds as the store reads and writes them, without their windows: each reads its stored text
// through the same code as the program's kind (the note header, the date note and checklist forms, the
// reminder form, the system action's data) and writes it back as that kind does.

#include "notes/CheckNoteBaseU.h"
#include "notes/DateNoteBaseU.h"
#include "notes/NoteColorsU.h"
#include "reminders/ReminderFormU.h"
#include "sysactions/SysActionDataU.h"
#include "system/testing/RecordingMessagesU.h"
#include "tasks/TaskListU.h"
#include "tasks/TaskU.h"

#include <QHash>

namespace StoredKinds {
// A note's window refuses a colour that does not read, so loading it fails there.
inline void CheckColor(const TNote& note)
{
    (void)TextToColor(note.ColorText);
}

class TTextNote final : public TNote
{
public:
    static inline const QString TypeTag = QStringLiteral("Notatka tekstowa");
    TTextNote() : TNote(QString(), QString(), true) { }
    static std::unique_ptr<TTask> CreateFromText(const QString& text)
    {
        auto note = std::make_unique<TTextNote>();
        QString payload = text;
        note->ReadHeader(payload);
        note->Text = payload;
        CheckColor(*note);
        return note;
    }
    QString GetDescription() const override { return QStringLiteral("Fragment: ") + TextFragment(Text, 50); }
    QString GetFileText() const override { return HeaderText(TypeTag) + QLatin1String("\r\n") + Text; }
    void Edit() override { }
};

// A note whose base reads the whole stored form (date note, checklist note), without its window.
template<class TBase> class TFormNote final : public TBase
{
public:
    static std::unique_ptr<TTask> CreateFromText(const QString& text)
    {
        auto note = std::make_unique<TFormNote>();
        note->ReadStoredText(text);
        CheckColor(*note);
        return note;
    }
    void Edit() override { }
};

class TReminder final : public TTask
{
public:
    explicit TReminder(const TReminderForm& form) : TTask(form.DateText, form.TimeText, false), Form(form) { }
    static std::unique_ptr<TTask> CreateFromText(const QString& text)
    {
        return std::make_unique<TReminder>(ReadReminderText(text));
    }
    QString GetDescription() const override { return Form.Description(); }
    QString GetFileText() const override { return ReminderFileText(Form); }
    void Edit() override { }
    TReminderForm Form;
};

class TSysAction final : public TSysActionData
{
public:
    TSysAction() : TSysActionData(QString(), QString(), 0, QString()) { }
    static std::unique_ptr<TTask> CreateFromText(const QString& text)
    {
        auto action = std::make_unique<TSysAction>();
        action->ReadStoredText(text);
        return action;
    }
    void Edit() override { }
};
}

inline QHash<QString, TTaskFactory> StoredKindsByTag()
{
    using namespace StoredKinds;
    return {
        {TTextNote::TypeTag, &TTextNote::CreateFromText},
        {TDateNoteBase::TypeTag, &TFormNote<TDateNoteBase>::CreateFromText},
        {TCheckNoteBase::TypeTag, &TFormNote<TCheckNoteBase>::CreateFromText},
        {TReminderForm::TypeTag, &TReminder::CreateFromText},
        {TSysActionData::TypeTag, &TSysAction::CreateFromText},
    };
}

// Opens the data folder's store with every kind, messages recorded rather than shown, and gives
// use(list, messages) what it returns.
template<class TUse> auto WithOpenedStore(TUse use)
{
    TRecordingMessages messages;
    TTaskList list;
    list.OpenStore(StoredKindsByTag());
    return use(list, messages);
}

#pragma once
// The base of the five task kinds: their flags, their due date and time, and the operations through which
// the rest of the program handles a task without knowing its kind.

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class TTaskList;

class TTask
{
public:
    TTask(const QString& dateText, const QString& timeText, bool fired);
    virtual ~TTask() = default;
    Q_DISABLE_COPY_MOVE(TTask)

    // Each kind also offers a static CreateFromText(text) that builds it from its stored text: the type tag,
    // then the payload lines, joined with CR LF (see TTaskFactory).

    // The text of the list's "Informacje" column; may hold CR LF.
    virtual QString GetDescription() const = 0;
    // The whole stored file without its final line end: the type tag, CR LF, the payload lines.
    virtual QString GetFileText() const = 0;
    // Opens the kind's editor modally and keeps the new values when the user saves.
    virtual void Edit() = 0;
    // Carries the task out; the base only marks it fired.
    virtual void Execute();
    // Carries the task out on the user's command ("Wykonaj teraz"), due or not: the same as Execute unless
    // the kind tells the two apart.
    virtual void ExecuteNow() { Execute(); }
    // Called a watcher tick before the task falls due: makes ready what carrying it out shows, so that it is
    // on screen at its minute. Nothing by default.
    virtual void PrepareAhead() { }

    // Cuts the first line (up to the first CR LF) off text. Without a CR LF, line comes back empty and the
    // first character of text is dropped: only damaged files lead there, and the next conversion fails.
    static void TakeLine(QString& text, QString& line);
    // As TakeLine, but a last line without CR LF is taken whole and leaves text empty: a file that lost its
    // final line end loses nothing of its last line.
    static void TakeWholeLine(QString& text, QString& line);

    // What a task tells the list that owns it (see TTaskList): its stored values changed (Save), it changed
    // and its row is shown anew (Update, after its editor when editFirst), a state that its file does not
    // hold changed (RefreshRow), or it is done and waits for the collector (Finish). A task that no list
    // owns yet has nobody to tell.
    void Save() const;
    void Update(bool editFirst);
    void RefreshRow() const;
    void Finish();

    bool Fired = false; // the watcher must not carry it out (again)
    bool Busy = false; // being updated; the watcher and the collector leave it alone
    bool Finished = false; // done; waits for the collector to remove it
    bool Discarded = false; // thrown away by the user: its file goes to the bin, not for good
    QString DateText; // "dd.mm.yyyy", empty for kinds without a schedule
    QString TimeText; // "hh:mm", empty for kinds without a schedule

private:
    friend class TTaskList;
    TTaskList* owner_ = nullptr;
};

// Builds a task of one kind from its stored text, or throws.
using TTaskFactory = std::function<std::unique_ptr<TTask>(const QString& text)>;

// Due when the date has passed, or is today and the time of day has been reached. Throws EConvertError
// when the date or time text does not convert.
bool IsDue(const TTask& task);
// The same at the given moment.
bool IsDueAt(const TTask& task, const QDateTime& moment);

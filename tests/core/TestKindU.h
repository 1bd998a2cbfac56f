/*
 * Defines a test task stored as tag, date, time and free text on separate lines. It counts how
 * many instances are alive, how often each was edited and run, and offers hooks a test can set for
 * edits and runs. TestKinds registers its factory under testTag.
 */
#pragma once
// A small task kind for the store's and the list's tests: date, time, then a free text that may span lines.

#include "base/ErrorU.h"
#include "tasks/TaskU.h"

#include <QHash>
#include <QStringList>

inline const QString testTag = QStringLiteral("Zadanie testowe");

class TTestTask final : public TTask
{
public:
    TTestTask(const QString& date, const QString& time, const QString& text, bool fired = false)
        : TTask(date, time, fired), Text(text)
    {
        ++alive;
    }
    ~TTestTask() override { --alive; }

    // Takes the tag, date and time lines; the rest is the text, and a text of exactly "BROKEN"
    // throws EConvertError.
    static std::unique_ptr<TTask> CreateFromText(const QString& stored)
    {
        QString rest = stored, tag, date, time;
        TakeLine(rest, tag);
        TakeLine(rest, date);
        TakeLine(rest, time);
        if (rest == QLatin1String("BROKEN"))
            throw EConvertError(QStringLiteral("uszkodzone zadanie"));
        return std::make_unique<TTestTask>(date, time, rest);
    }

    QString GetDescription() const override { return Text; }
    QString GetFileText() const override { return testTag + "\r\n" + DateText + "\r\n" + TimeText + "\r\n" + Text; }
    void Edit() override
    {
        ++edits;
        if (onEdit)
            onEdit(*this);
    }
    void Execute() override
    {
        TTask::Execute();
        ++executions;
        executionOrder().append(Text);
        if (onExecute)
            onExecute(*this);
    }

    // One list shared by every instance and never cleared here, so it collects runs across tests
    // unless a test clears it.
    static QStringList& executionOrder()
    {
        static QStringList order;
        return order;
    }

    QString Text;
    int edits = 0;
    int executions = 0;
    std::function<void(TTestTask&)> onEdit;
    std::function<void(TTestTask&)> onExecute;
    // Raised by each constructor and lowered by the destructor, so it counts live tasks.
    static inline int alive = 0;
};

inline QHash<QString, TTaskFactory> TestKinds()
{
    return {{testTag, &TTestTask::CreateFromText}};
}

/*
 * Ties the stored system action to its editor, the countdown window and the program starter.
 * Loading builds a shutdown placeholder and overwrites it from the stored text. Execute and
 * ExecuteNow both run CarryOut, which finishes the task before passing a session action to
 * frmAlert or starting or closing the program itself.
 */
#include "sysactions/SysActionU.h"

#include "sysactions/AddSysActionU.h"
#include "sysactions/AlertU.h"
#include "system/MessagesU.h"
#include "system/ProgramsU.h"
#include "tasks/TaskListU.h"

TSysAction::TSysAction(const QString& dateText, const QString& timeText, int kind, const QString& path)
    : TSysActionData(dateText, timeText, kind, path)
{
}

TSysAction::~TSysAction() = default;

std::unique_ptr<TTask> TSysAction::CreateFromText(const QString& text)
{
    // The placeholder values last only until ReadStoredText replaces them or throws.
    auto action = std::make_unique<TSysAction>(QString(), QString(), skShutdown, QString());
    action->ReadStoredText(text);
    return action;
}

TAddSysAction& TSysAction::Editor()
{
    if (!editor_)
        editor_ = std::make_unique<TAddSysAction>();
    return *editor_;
}

void TSysAction::Edit()
{
    Editor().EditAction(DateText, TimeText, Kind, Path);
}

void TSysAction::Execute()
{
    CarryOut(false);
}

void TSysAction::ExecuteNow()
{
    CarryOut(true);
}

void TSysAction::PrepareAhead()
{
    // Nothing to prepare for the program kinds, or while a countdown or request is in progress.
    if (EndsSession(Kind) && frmAlert && !frmAlert->Busy())
        frmAlert->Prepare();
}

void TSysAction::Finish()
{
    TTask::Execute();
    TTask::Finish();
}

void TSysAction::CarryOut(bool onCommand)
{
    // Every message comes last: while it is open, the collector may already have destroyed the action.
    const int kind = Kind;
    const QString path = Path;
    if (EndsSession(kind)) {
        if (!onCommand && IsLate()) {
            // The computer was off or asleep at the minute: acting now would end a session started since.
            const QString skipped = SkippedActionText(kind, DateText, TimeText);
            // A skipped action is finished too, so it is not found late again at the next tick.
            Finish();
            ShowMessage(skipped, QStringLiteral("Stickora"), TMsgIcon::Information);
            return;
        }
        // Returning before Finish keeps the action stored; only a command hears why.
        if (frmAlert->Busy()) {
            if (onCommand)
                ShowMessage(QStringLiteral("Trwa już odliczanie do innej akcji systemowej. Spróbuj ponownie, gdy "
                                           "się zakończy."),
                            QStringLiteral("Stickora"), TMsgIcon::Information);
            return;
        }
        Finish();
        frmAlert->StartCountdown(kind, path);
        return;
    }
    Finish();
    if (kind == skStartProgram) {
        // An empty text means the start succeeded.
        const QString failure = Programs().Start(path);
        if (!failure.isEmpty())
            ShowMessage(QStringLiteral("Nie udało się uruchomić programu \u201E%1\u201D: %2").arg(path, failure),
                        QStringLiteral("Błąd"), TMsgIcon::Error);
    } else if (kind == skCloseProgram) {
        // The callback captures the copied path, not the action, which may be gone when the
        // outcome arrives.
        Programs().Close(path, [path](const TCloseOutcome& outcome) {
            if (outcome.StillRunning > 0)
                ShowMessage(QStringLiteral("Nie udało się zamknąć programu \u201E%1\u201D: nadal działa, choć "
                                           "poproszono go o zamknięcie.")
                                .arg(path),
                            QStringLiteral("Błąd"), TMsgIcon::Error);
        });
    }
}

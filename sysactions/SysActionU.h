#pragma once
// The system action: at its minute it shuts the computer down, restarts it or logs the user off after the
// 30-second countdown, or starts or closes a program at once. It happens once: carried out, it is finished,
// and its file goes before anything reaches the system, so a restart can never repeat it.

#include "sysactions/SysActionDataU.h"

#include <memory>

class TAddSysAction;

class TSysAction final : public TSysActionData
{
public:
    TSysAction(const QString& dateText, const QString& timeText, int kind, const QString& path);
    // Throws EConvertError on a kind line that is not a number from 0 to 4.
    static std::unique_ptr<TTask> CreateFromText(const QString& text);
    ~TSysAction() override;

    // Runs the action's editor on its values.
    void Edit() override;
    // Due: a shutdown, restart or log-off found more than five minutes late is skipped and the user told;
    // one that falls due while another countdown runs stays due until the next tick.
    void Execute() override;
    // On the user's command: carried out whatever its date.
    void ExecuteNow() override;
    // An action that ends the session makes the countdown ready a tick ahead: drawn once off screen, it is
    // up at the minute without loading its fonts and pictures then.
    void PrepareAhead() override;

    // The action's editor, made when it is first needed and kept for the action's life.
    TAddSysAction& Editor();

private:
    void CarryOut(bool onCommand);
    // Finished and handed to the collector; nothing that runs later may refer to the action.
    void Finish();

    std::unique_ptr<TAddSysAction> editor_;
};

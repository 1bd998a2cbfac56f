/*
 * answered_ makes the answer one-shot: the first Succeed or Fail stops the deadline, emits and
 * calls End, and any later call, including a late deadline, returns at once.
 */
#include "app/VersionAnswerU.h"

void TVersionAnswer::StartDeadline(int ms, const QString& message)
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this, message] { Fail(message); });
    deadline_.start(ms);
}

void TVersionAnswer::Succeed(const QString& version)
{
    if (answered_)
        return;
    Answer();
    emit Received(version);
    End();
}

void TVersionAnswer::Fail(const QString& message)
{
    if (answered_)
        return;
    Answer();
    emit Failed(message);
    End();
}

void TVersionAnswer::Answer()
{
    answered_ = true;
    deadline_.stop();
}

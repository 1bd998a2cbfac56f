#pragma once
// Records every request to end the session and answers only when the test says so; installed while it lives.

#include "system/SessionControlU.h"

#include <QList>

class TRecordingSessionControl final : public TSessionControl
{
public:
    TRecordingSessionControl() { SetSessionControl(this); }
    ~TRecordingSessionControl() override { SetSessionControl(nullptr); }

    void Request(TSessionRequest request, std::function<void(const TSessionAnswer&)> done) override
    {
        requests.append(request);
        pending.append(std::move(done));
    }

    // Answers the oldest request that waits for its answer.
    void Answer(bool accepted, const QString& reason = {})
    {
        if (!pending.isEmpty())
            pending.takeFirst()({accepted, reason});
    }

    QList<TSessionRequest> requests;
    QList<std::function<void(const TSessionAnswer&)>> pending;
};

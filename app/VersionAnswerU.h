#pragma once
// One answer to the question of the newest version: exactly one of Received or Failed, given once, after
// which the work behind it stops. The program's check (TVersionRequest) and the helper's download
// (TVersionDownload) both answer so, each giving up after a time of its own.

#include <QObject>
#include <QTimer>

class TVersionAnswer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TVersionAnswer)

signals:
    // The version text, trimmed.
    void Received(const QString& version);
    // Why no version came.
    void Failed(const QString& message);

protected:
    explicit TVersionAnswer(QObject* parent) : QObject(parent) { }

    // Fails with message when no answer has come within ms.
    void StartDeadline(int ms, const QString& message);
    // Each gives the answer unless one has been given already.
    void Succeed(const QString& version);
    void Fail(const QString& message);
    bool Answered() const { return answered_; }
    // Stops the work once the answer has been given.
    virtual void End() = 0;

private:
    void Answer();

    QTimer deadline_;
    bool answered_ = false;
};

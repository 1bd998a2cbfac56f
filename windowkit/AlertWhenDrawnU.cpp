#include "windowkit/AlertWhenDrawnU.h"

#include "system/SoundU.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
class TAlertWhenDrawn final : public QObject
{
public:
    explicit TAlertWhenDrawn(QWidget* window) : QObject(window), handle_(window->windowHandle())
    {
        if (handle_)
            handle_->installEventFilter(this);
        QTimer::singleShot(longestAlertWait, this, [this] { Play(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window draws while it handles the exposure, and hands the drawing to the window system then;
        // the sound comes right after.
        if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed())
            QTimer::singleShot(0, this, [this] { Play(); });
        return false;
    }

private:
    void Play()
    {
        if (played_)
            return;
        played_ = true;
        deleteLater();
        Sound().PlayAlert();
    }

    QPointer<QWindow> handle_;
    bool played_ = false;
};
}

void PlayAlertWhenDrawn(QWidget* window)
{
    new TAlertWhenDrawn(window);
}

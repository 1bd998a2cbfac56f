#include "windowkit/ReachableU.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {
// Qt's icon window in an XEmbed notification area carries this object name.
const QLatin1String trayIconName("QSystemTrayIconSys");

class TTrayIconWatch final : public QObject
{
public:
    explicit TTrayIconWatch(QObject* owner) : QObject(owner) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Each window that a new modal window blocks is told so; the icon is made its child at once.
        if (event->type() == QEvent::WindowBlocked && watched->isWidgetType() && watched->objectName() == trayIconName)
            KeepReachable(static_cast<QWidget*>(watched)->windowHandle());
        return false;
    }
};
}

void KeepReachable(QWindow* window)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (!window || modal == window)
        return;
    if (modal && window->isAncestorOf(modal, QWindow::IncludeTransients))
        return;
    if (window->transientParent() != modal)
        window->setTransientParent(modal);
}

void KeepTrayIconReachable(QObject* owner)
{
    qApp->installEventFilter(new TTrayIconWatch(owner));
}

/*
 * Gives Qt accessible interfaces for the program's track bars and for top-level windows of two
 * named classes, whose role switches between window and alert through a dynamic property.
 * InstallAccessibleFactory registers Factory once per process; SetAlertWindow writes the property
 * that TWindowAccessible reads each time its role is asked; DropIdleAccessibleObjects deletes the
 * interfaces Qt keeps for a window and its children while no assistive technology is active.
 */
#include "windowkit/AccessibleFactoryU.h"

#include "windowkit/TrackBarAccessibleU.h"
#include "windowkit/TrackBarU.h"

#include <QAccessibleWidget>

namespace {
// Dynamic property; while unset it reads as false, so a window is an alert only after
// SetAlertWindow(window, true).
const char* const alertProperty = "stickoraAlert";

class TWindowAccessible final : public QAccessibleWidget
{
public:
    explicit TWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) { }

    // Read on every query rather than stored, so SetAlertWindow takes effect without the interface
    // being made anew.
    QAccessible::Role role() const override
    {
        return widget()->property(alertProperty).toBool() ? QAccessible::AlertMessage : QAccessible::Window;
    }
};

// Returning nullptr leaves the object to Qt's other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(TXiTrackBar::staticMetaObject.className()))
        return new TTrackBarAccessible(static_cast<TXiTrackBar*>(widget));
    // The two bases of the program's frameless windows, told by name: the notes' lies in a layer above.
    if (widget->isWindow()
        && (className == QLatin1String("TFramedWindow") || className == QLatin1String("TVisualNote")))
        return new TWindowAccessible(widget);
    return nullptr;
}
}

void InstallAccessibleFactory()
{
    // A function-local static is initialised once, so repeated calls never install Factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void DropIdleAccessibleObjects(QWidget* window)
{
    // While assistive technology listens, the objects stay.
    if (QAccessible::isActive())
        return;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren does not include the window itself, so it is added first.
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets)) {
        if (QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(object));
    }
}

void SetAlertWindow(QWidget* window, bool alert)
{
    window->setProperty(alertProperty, alert);
}

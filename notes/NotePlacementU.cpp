/*
 * Keeps note windows draggable as screens change. PinBarReachable tests the drag strip against
 * each screen area. ReachablePlace moves a window into the area nearest its strip only when that
 * test fails, and KeepNotesReachable applies this to every top-level note window.
 * WatchScreensForNotes connects the screen signals once, through a zero-interval timer. The two
 * pixel conversions translate places by the scale of the screen they fall on.
 */
#include "notes/NotePlacementU.h"

#include "notes/VisualNoteU.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
// The pin bar spans rows 2 to 23 below the window's top; grip is the width needed to take hold of
// it.
constexpr int pinBarTop = 2, pinBarHeight = 22, grip = 40;

// How far the rectangle lies from the area (0 when they meet).
int Distance(const QRect& rect, const QRect& area)
{
    // QRect::right and bottom are the last pixels inside, so rectangles that only touch (right 99,
    // left 100) give 1, and overlapping ones give 0.
    const int dx = std::max({area.left() - rect.right(), rect.left() - area.right(), 0});
    const int dy = std::max({area.top() - rect.bottom(), rect.top() - area.bottom(), 0});
    return dx + dy;
}

int Inside(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    // For start 1900 and length 300 in an area at 0 with length 1920, the window lands at 1620,
    // its right edge on the area's.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

const QScreen* ScreenOfStored(QPoint stored)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        // The screen's geometry is logical; scaling its size by the ratio gives its extent in
        // stored pixels from the same origin. A 1920x1080 screen at ratio 1.5 covers 2880x1620.
        if (QRect(logical.topLeft(), logical.size() * screen->devicePixelRatio()).contains(stored))
            return screen;
    }
    // A stored place on no screen is converted by the primary screen's scale.
    return QGuiApplication::primaryScreen();
}
}

QRect PinBar(const QRect& window)
{
    return QRect(window.left(), window.top() + pinBarTop, window.width(), pinBarHeight);
}

bool PinBarReachable(const QRect& window, const QList<QRect>& screens)
{
    const QRect bar = PinBar(window);
    const int wide = std::min(grip, bar.width());
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect piece = bar.intersected(screen);
        // The piece must lie on a single screen, be at least grip wide and cover at least 11 of
        // the bar's 22 rows; pieces on two screens do not add up.
        return piece.width() >= wide && piece.height() * 2 >= bar.height();
    });
}

QPoint ReachablePlace(const QRect& window, const QList<QRect>& screens)
{
    if (screens.isEmpty() || PinBarReachable(window, screens))
        return window.topLeft();
    const QRect bar = PinBar(window);
    // On equal distances, the screen earlier in the list is chosen.
    const QRect nearest = *std::min_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
        return Distance(bar, a) < Distance(bar, b);
    });
    return QPoint(Inside(window.left(), window.width(), nearest.left(), nearest.width()),
                  Inside(window.top(), window.height(), nearest.top(), nearest.height()));
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QPoint LogicalFromScreenPixels(QPoint stored)
{
    const QScreen* screen = ScreenOfStored(stored);
    const QPoint origin = screen->geometry().topLeft();
    // Dividing a QPoint by a qreal rounds each coordinate: at ratio 1.5 with origin 0, stored 300
    // becomes logical 200.
    return origin + (stored - origin) / screen->devicePixelRatio();
}

QPoint ScreenPixelsFromLogical(QPoint logical)
{
    // Here the screen is found by the logical point itself, with the primary screen when the point
    // is on none.
    const QScreen* screen = QGuiApplication::screenAt(logical);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen->geometry().topLeft();
    return origin + (logical - origin) * screen->devicePixelRatio();
}

void KeepNotesReachable(const QList<QRect>& screens)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* note = qobject_cast<TVisualNote*>(window);
        if (!note)
            continue;
        const QPoint place = ReachablePlace(note->geometry(), screens);
        if (place != note->pos())
            note->move(place);
    }
}

void WatchScreensForNotes()
{
    // A static guard: later calls return at once, so every signal is connected only once.
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    // Screens report a change in several steps; the notes move once, after the last.
    auto* settle = new QTimer(qApp);
    settle->setSingleShot(true);
    settle->setInterval(0);
    QObject::connect(settle, &QTimer::timeout, [] { KeepNotesReachable(AvailableScreenAreas()); });
    const auto watch = [settle](QScreen* screen) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, settle, qOverload<>(&QTimer::start));
        QObject::connect(screen, &QScreen::geometryChanged, settle, qOverload<>(&QTimer::start));
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    // A screen added later gets the same two connections; the lambda receives the new screen.
    QObject::connect(qApp, &QGuiApplication::screenAdded, settle, watch);
    QObject::connect(qApp, &QGuiApplication::screenRemoved, settle, qOverload<>(&QTimer::start));
}

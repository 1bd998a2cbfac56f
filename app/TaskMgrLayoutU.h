#pragma once
// Where the parts of the task manager stand at any window size. From the base width on, the three groups of
// buttons stand side by side below the list, centred; a narrower window (a large scale on a small screen)
// puts the managing group below the other two. The list takes the height that is left.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

class QPixmap;

// The parts below the list move in these groups; each group's parts keep their places within it.
enum class TPanelGroup { Notes, OtherTasks, Managing, AuthorLink, HomePageLink, Count };

struct TTaskMgrLayout
{
    // The search field's row lies between the title strip and the list; the button of the daily copies ends it.
    QRect search;
    QRect backups;
    // Left of it, the button of the calendar's export and import.
    QRect calendar;
    int listTop = 0;
    int listBottom = 0;
    // How far each group stands from its place in a window of the base size.
    std::array<QPoint, size_t(TPanelGroup::Count)> shifts;

    QPoint Shift(TPanelGroup group) const { return shifts[size_t(group)]; }
};

// The client area the window's picture is painted for: the parts below the list have their places in it, and
// keep them from its bottom edge. The window opens with the search row added to it, and is never smaller than
// the smallest client, whose parts all show whole, with the search field and a list of two rows.
extern const QSize TaskMgrPaintedClient;
extern const QSize TaskMgrBaseClient;
extern const QSize TaskMgrSmallestClient;

TTaskMgrLayout TaskMgrLayout(QSize client);

// The window's picture for a client area of `client`, made from the picture painted for the base size: the
// title strip and the list's ground stretched across, the panel's shade and bottom strip stretched, and the
// groups' cards where the layout puts them.
QPixmap TaskMgrBackground(QSize client, const TTaskMgrLayout& layout);

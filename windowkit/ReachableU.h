#pragma once
// Qt lets the newest modal window of the program (an editor, a message box) block every other window except
// its own transient children. A few windows must stay reachable all the same: the countdown, whose
// "Przerwij" cancels a shutdown, and the tray icon, whose menu brings the open window to the front and ends
// the program.

class QObject;
class QWindow;

// Makes window a transient child of the newest modal window, unless that one is a child of window.
void KeepReachable(QWindow* window);

// From now on, for as long as owner lives, the tray icon that Qt itself draws in an XEmbed notification area
// stays reachable whenever a modal window opens. (A StatusNotifier icon is no window of the program's, and
// a modal window never blocks it.)
void KeepTrayIconReachable(QObject* owner);

#pragma once
// What assistive technology is told of the program's own kinds of widget where Qt cannot know it: a track
// bar is a scroll bar with its value, a window of the program is a window, and one that has come up over
// everything by itself (a reminder's pop-up, a ringing date note, the countdown) is an alert while it stands
// there, so a screen reader reads it out at once.

class QWidget;

// Makes Qt ask the program for those widgets; once is enough, more calls change nothing.
void InstallAccessibleFactory();
// Marks the window as an alert, or no longer one.
void SetAlertWindow(QWidget* window, bool alert);
// Qt makes an accessible object for every widget that is shown or named and keeps it while the widget lives,
// whether or not any assistive technology listens. While none does, drops those of the window and its parts:
// one that is asked for later is made anew.
void DropIdleAccessibleObjects(QWidget* window);

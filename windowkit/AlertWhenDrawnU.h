#pragma once
// The alert sound of a window that comes up (a reminder's pop-up, the countdown) or is lifted (a ringing
// note) plays once the window has been drawn: the first alert loads the sound module, which takes several
// milliseconds, and the window must not wait for that. The sound follows the first exposure of the window
// that the window system reports from now on, or at most longestAlertWait ms after the call (a window that
// was on screen and uncovered already gets no exposure). A window that goes meanwhile goes without its sound.

class QWidget;

void PlayAlertWhenDrawn(QWidget* window);

// Long enough for a window manager on a busy machine to map a window, short enough not to be heard as late.
inline constexpr int longestAlertWait = 100;

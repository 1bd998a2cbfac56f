#pragma once
// Windows reports failures as its own error codes; the program says them to the user through the C library's
// error numbers, as on Linux.

#include <QString>

// The system's own words for a Windows error code.
QString WindowsErrorText(unsigned long error);
// The C library's error number for a Windows error code.
int ErrnoOfWindowsError(unsigned long error);
// Sets errno from the calling thread's last Windows error, and returns false, for "return FailWithLastError();".
bool FailWithLastError();

#pragma once
// The program's own helper programs and modules, which it runs or loads only when they are needed, so that
// their libraries cost nothing at start. Installed, they lie in the program's private folder under the
// library folder; in a build tree, beside the program.

#include <QString>

// Where the part named fileName lies. The file may be missing (a damaged installation): callers report that
// the feature is unavailable rather than fail.
QString ProgramPartPath(const QString& fileName);
// Another folder to look in instead, for programs that run from elsewhere (tests); empty restores the rule.
void SetProgramPartsFolder(const QString& folder);

#pragma once
// Why the system refused something, said to the user: the common causes as a Polish sentence that says what
// happened and what to do, with the system's own words (often English) kept after it only as a detail.

#include <QString>

enum class TSystemReason { NoSpace, ReadOnly, NoPermission, NoMemory, NoConnection, UntrustedCertificate };

// The sentence for reason, with systemText after it in parentheses when there is one.
QString ReasonText(TSystemReason reason, const QString& systemText);

// A text that the system (or Qt for it) gave as a whole: the sentence of the common cause it names, with the
// text as its detail; any other text as it is.
QString SystemReasonText(const QString& systemText);
// The same for an error number of the C library.
QString SystemReasonText(int errorNumber);

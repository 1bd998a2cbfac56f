/*
 * Turns every line break in a one-line field into a single space.
 */
#include "notes/CheckNoteToDoU.h"

#include <QRegularExpression>

QString FlattenLine(QString text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    return text.replace(lineBreak, QStringLiteral(" "));
}

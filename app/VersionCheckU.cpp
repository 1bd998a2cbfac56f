/*
 * The text is decoded as UTF-8 and trimmed. It is accepted only if it starts with a digit, uses
 * only letters, digits, dots and hyphens, and has at most VersionLimit characters. Example: "
 * 1.2.3-beta\n" gives "1.2.3-beta", while "v1.2" gives an empty string.
 */
#include "app/VersionCheckU.h"

#include <QRegularExpression>

QString VersionOf(const QByteArray& text)
{
    static const QRegularExpression version(QStringLiteral("^[0-9][0-9.]*[A-Za-z0-9.-]*$"));
    const QString trimmed = QString::fromUtf8(text).trimmed();
    return trimmed.size() <= VersionLimit && version.match(trimmed).hasMatch() ? trimmed : QString();
}

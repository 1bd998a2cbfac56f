/*
 * Makes the folder key that both platforms' door names are built from.
 */
#include "system/RunningCopyU.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

QString TRunningCopy::FolderKey(const QString& folder, Qt::CaseSensitivity paths)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // When the path cannot be resolved, canonicalFilePath gives an empty text, and the cleaned
    // path is used as the key instead.
    QString key = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
    if (paths == Qt::CaseInsensitive)
        key = key.toLower();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.toHex().left(16));
}

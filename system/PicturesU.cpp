#include "system/PicturesU.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

namespace {
QString PicturePath(const QString& name)
{
    return QStringLiteral(":/pictures/%1.png").arg(name);
}

QString TwinPath(const QString& name)
{
    return QStringLiteral(":/pictures/%1@2x.png").arg(name);
}
}

QPixmap LoadPicture(const QString& name, qreal ratio)
{
    // Every note window shows the same few pictures: each is decoded once and then shared. A picture
    // that does not exist is remembered as such too.
    static QHash<QString, QPixmap> loaded;
    const bool twin = ratio > 1;
    const QString key = twin ? TwinPath(name) : PicturePath(name);
    const auto known = loaded.constFind(key);
    if (known != loaded.constEnd())
        return *known;
    QPixmap picture;
    if (twin && QFile::exists(key)) {
        picture.load(key);
        picture.setDevicePixelRatio(2);
    } else {
        picture.load(PicturePath(name));
    }
    loaded.insert(key, picture);
    return picture;
}

QPixmap LoadPicture(const QString& name)
{
    return LoadPicture(name, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QSize PictureSize(const QString& name)
{
    // Every note window asks for the same few sizes.
    static QHash<QString, QSize> known;
    const bool twin = (qGuiApp ? qGuiApp->devicePixelRatio() : 1.0) > 1 && QFile::exists(TwinPath(name));
    const QString key = twin ? TwinPath(name) : PicturePath(name);
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    QSize size;
    if (twin)
        size = QImageReader(key).size() / 2;
    else if (QFile::exists(key))
        size = QImageReader(key).size();
    known.insert(key, size);
    return size;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(PicturePath(QStringLiteral("stickora_icon_%1").arg(size)), QSize(size, size));
    return icon;
}

QIcon MenuIcon(int index)
{
    // QIcon finds the @2x twin beside the file by itself.
    const QString path = PicturePath(QStringLiteral("menu_%1").arg(index));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

#include "system/PicturesU.h"

#include <QFile>
#include <QGuiApplication>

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
    if (ratio > 1 && QFile::exists(TwinPath(name))) {
        QPixmap twin(TwinPath(name));
        twin.setDevicePixelRatio(2);
        return twin;
    }
    return QPixmap(PicturePath(name));
}

QPixmap LoadPicture(const QString& name)
{
    return LoadPicture(name, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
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

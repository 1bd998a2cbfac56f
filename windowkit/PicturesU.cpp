#include "windowkit/PicturesU.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>

#include <functional>

namespace {
QString PicturePath(const QString& name)
{
    return QStringLiteral(":/pictures/%1.png").arg(name);
}

QString TwinPath(const QString& name)
{
    return QStringLiteral(":/pictures/%1@2x.png").arg(name);
}

struct TPictureFile
{
    QString path;
    qreal ratio;
};

// The file a picture is read from at a screen's pixel ratio: its @2x twin on a dense screen where there is
// one, else the picture itself.
TPictureFile PictureFile(const QString& name, qreal ratio)
{
    if (ratio > 1 && QFile::exists(TwinPath(name)))
        return {TwinPath(name), 2};
    return {PicturePath(name), 1};
}

// A reader told that the file is a PNG: one that guesses asks every image plugin first, and so loads them
// all (and the libraries they need) at the first picture of every start.
class TPngReader final : public QImageReader
{
public:
    explicit TPngReader(const QString& path) : QImageReader(path, QByteArrayLiteral("png"))
    {
        setAutoDetectImageFormat(false);
    }
};

qreal ScreenRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// An icon whose files are read when it is first drawn or asked about. QIcon decodes every file it is given at
// once, and the tray's icons would otherwise be decoded at every start, before the notes are up.
class TDeferredIconEngine final : public QIconEngine
{
public:
    explicit TDeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
    QIconEngine* clone() const override
    {
        auto* copy = new TDeferredIconEngine(make_);
        copy->icon_ = icon_;
        return copy;
    }

private:
    const QIcon& Icon()
    {
        if (icon_.isNull())
            icon_ = make_();
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};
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
    const TPictureFile file = PictureFile(name, ratio);
    QPixmap picture = QPixmap::fromImage(TPngReader(file.path).read());
    picture.setDevicePixelRatio(file.ratio);
    loaded.insert(key, picture);
    return picture;
}

QPixmap LoadPicture(const QString& name)
{
    return LoadPicture(name, ScreenRatio());
}

QSize PictureSize(const QString& name)
{
    // Every note window asks for the same few sizes.
    static QHash<QString, QSize> known;
    const TPictureFile file = PictureFile(name, ScreenRatio());
    const auto found = known.constFind(file.path);
    if (found != known.constEnd())
        return *found;
    const QSize size = QFile::exists(file.path) ? TPngReader(file.path).size() / file.ratio : QSize();
    known.insert(file.path, size);
    return size;
}

QIcon ProgramIcon()
{
    return QIcon(new TDeferredIconEngine([] {
        QIcon icon;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon.addFile(PicturePath(QStringLiteral("stickora_icon_%1").arg(size)), QSize(size, size));
        return icon;
    }));
}

QIcon MenuIcon(int index)
{
    // QIcon finds the @2x twin beside the file by itself. Whether there is a file is asked late too: the
    // question reads the resource's first bytes, and the tray menu's icons lie all over the resources.
    const QString path = PicturePath(QStringLiteral("menu_%1").arg(index));
    return QIcon(new TDeferredIconEngine([path] { return QFile::exists(path) ? QIcon(path) : QIcon(); }));
}

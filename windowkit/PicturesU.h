#pragma once
// The program's pictures, painted at build time and embedded under ":/pictures/" at 1x and as "@2x" twins.

#include <QIcon>
#include <QPixmap>
#include <QString>

// The picture "name" (without ".png") for screens of the given pixel ratio: the @2x twin above ratio 1,
// with its device pixel ratio set, so it paints at its logical size. Null when there is no such picture.
QPixmap LoadPicture(const QString& name, qreal ratio);
// The same for the densest screen attached.
QPixmap LoadPicture(const QString& name);
// The logical size LoadPicture(name) has, read from the file's header without decoding the picture;
// empty when there is no such picture.
QSize PictureSize(const QString& name);

// The sticky-note icon of the program at every size painted.
QIcon ProgramIcon();
// A 16 x 16 icon of the tray menu by its index (0 to 11; 5 and 7 have none).
QIcon MenuIcon(int index);

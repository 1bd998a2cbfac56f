// Paints every picture of the program into a folder, at 1x and as "@2x" twins, with the resource lists
// beside them: "note-pictures.qrc" for the pieces of the note windows, "pictures.qrc" for the rest. With
// --sheet it also lays all of them out on one contact sheet for review.
//
//     stickora_painter <folder> [--sheet <file.png> [--ratio 2]]

#include "CatalogueU.h"
#include "windowkit/ThemeU.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {
QImage Render(const TPicture& picture, qreal ratio)
{
    QImage image(picture.size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    picture.paint(painter, QSizeF(picture.size));
    return image;
}

QStringList FileNames(const TPicture& picture)
{
    QStringList names {picture.name + QStringLiteral(".png")};
    if (picture.twin)
        names << picture.name + QStringLiteral("@2x.png");
    return names;
}

bool WriteResourceList(const QString& file, const QStringList& names)
{
    QSaveFile list(file);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&list);
    out << "<RCC>\n    <qresource prefix=\"/pictures\">\n";
    for (const QString& name : names)
        out << "        <file>" << name << "</file>\n";
    out << "    </qresource>\n</RCC>\n";
    out.flush();
    return list.commit();
}

bool WritePictures(const std::vector<TPicture>& catalogue, QDir folder)
{
    // The pieces of the note windows go into resources of their own: every start reads them, and kept
    // together they take a few pages of the program's file in memory, where among all the others each piece
    // read brought its own neighbourhood of pages in.
    QStringList notePieces, others;
    for (const TPicture& picture : catalogue) {
        const QStringList names = FileNames(picture);
        for (int i = 0; i < names.size(); ++i) {
            if (!Render(picture, i + 1).save(folder.filePath(names[i]), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(names[i])));
                return false;
            }
            (picture.backdrop == TBackdrop::Paper ? notePieces : others) << names[i];
        }
    }
    // Pictures dropped from the list must not linger in the resources.
    for (const QString& old : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
        if (!notePieces.contains(old) && !others.contains(old))
            folder.remove(old);

    return WriteResourceList(folder.filePath(QStringLiteral("note-pictures.qrc")), notePieces)
        && WriteResourceList(folder.filePath(QStringLiteral("pictures.qrc")), others);
}

QColor BackdropColor(TBackdrop backdrop)
{
    switch (backdrop) {
    case TBackdrop::Panel:
        return Theme::Panel;
    case TBackdrop::Strip:
        return Theme::Strip;
    case TBackdrop::Paper:
        return QColor(0xfa, 0xff, 0x95);
    case TBackdrop::Menu:
        return QColor(0xf2, 0xf3, 0xf5);
    }
    return Theme::Panel;
}

// All pictures in reading order, each on what it sits on in the program, with its name under it.
bool WriteSheet(const std::vector<TPicture>& catalogue, const QString& file, qreal ratio)
{
    const int width = 1500, gap = 14, label = 16;
    const QFontMetrics metrics(ArialFont(10));
    QList<QRect> cells;
    QPoint at(gap, gap);
    int rowHeight = 0;
    for (const TPicture& picture : catalogue) {
        const QSize cell(qMax(picture.size.width() + 12, metrics.horizontalAdvance(picture.name) + 4),
                         picture.size.height() + 12 + label);
        if (at.x() + cell.width() > width - gap && at.x() > gap) {
            at = QPoint(gap, at.y() + rowHeight + gap);
            rowHeight = 0;
        }
        cells << QRect(at, cell);
        at.rx() += cell.width() + gap;
        rowHeight = qMax(rowHeight, cell.height());
    }
    QImage sheet(QSize(width, at.y() + rowHeight + gap) * ratio, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(0x5a, 0x61, 0x6b));
    QPainter painter(&sheet);
    painter.setFont(ArialFont(10));
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const TPicture& picture = catalogue[i];
        const QRect cell = cells[int(i)];
        painter.fillRect(QRect(cell.topLeft(), picture.size + QSize(12, 12)), BackdropColor(picture.backdrop));
        painter.drawImage(cell.topLeft() + QPoint(6, 6), Render(picture, ratio));
        painter.setPen(Qt::white);
        painter.drawText(QRect(cell.left(), cell.bottom() - label + 2, cell.width(), label),
                         Qt::AlignLeft | Qt::AlignVCenter, picture.name);
    }
    return sheet.save(file, "PNG");
}
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("where the pictures are written"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), QStringLiteral("also write a contact sheet"),
                                   QStringLiteral("file"));
    const QCommandLineOption ratio(QStringLiteral("ratio"), QStringLiteral("pixel ratio of the contact sheet"),
                                   QStringLiteral("ratio"), QStringLiteral("1"));
    parser.addOptions({sheet, ratio});
    parser.addHelpOption();
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    const QDir folder(parser.positionalArguments().constFirst());
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    const std::vector<TPicture> catalogue = Catalogue();
    if (!WritePictures(catalogue, folder))
        return 1;
    if (parser.isSet(sheet) && !WriteSheet(catalogue, parser.value(sheet), parser.value(ratio).toDouble()))
        return 1;
    return 0;
}

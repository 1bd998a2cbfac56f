// Writes the alert sound "PRZYPOMNIENIE.wav" into a folder, with the resource list "sounds.qrc" beside it.
//
//     stickora_chime <folder>

#include "ChimeU.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace {
bool Write(const QString& path, const QByteArray& content)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    QSaveFile file(path);
    // A short write counts as failure too, not only an open or commit error.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}
}

int main(int argc, char* argv[])
{
    // Exit code 2 means wrong usage; 1 means the folder or a file could not be made.
    if (argc != 2) {
        std::fprintf(stderr, "usage: stickora_chime <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents; on failure it exits with no message.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    const QByteArray list = "<RCC>\n    <qresource prefix=\"/sounds\">\n"
                            "        <file>PRZYPOMNIENIE.wav</file>\n"
                            "    </qresource>\n</RCC>\n";
    // The && means sounds.qrc is not written when the wave file fails.
    const bool written = Write(folder.filePath(QStringLiteral("PRZYPOMNIENIE.wav")), ChimeWave())
        && Write(folder.filePath(QStringLiteral("sounds.qrc")), list);
    return written ? 0 : 1;
}

#pragma once
// A data folder of its own for each test, with AppDir pointing at it.

#include "tasks/AppDirU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TStoreFixture
{
public:
    TStoreFixture()
    {
        AppDir = home.path() + QLatin1Char('/');
        QDir().mkpath(DataDir());
    }

    static void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(DataDir() + name);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        file.write(bytes);
    }

    // Stores the given task files (name, content) and a list file that names them in this order.
    static void WriteTasks(const QList<QPair<QString, QByteArray>>& files)
    {
        QByteArray listFile = QByteArray::number(files.size()) + "\r\n";
        for (const auto& [name, content] : files) {
            Write(name, content);
            listFile += name.toUtf8() + "\r\n";
        }
        Write("list.dat", listFile);
    }

    static QByteArray Read(const QString& name)
    {
        QFile file(DataDir() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool Exists(const QString& name) { return QFile::exists(DataDir() + name); }

    static QStringList TaskFiles()
    {
        QStringList files = QDir(DataDir()).entryList({"*.dat"}, QDir::Files);
        files.removeAll(QStringLiteral("list.dat"));
        return files;
    }

    QTemporaryDir home;
};

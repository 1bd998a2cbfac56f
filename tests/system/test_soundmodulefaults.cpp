// The alert when the sound module is missing or broken, as in a damaged installation: not heard, reported on
// stderr once, never shown, and not looked for again at later alerts.

#include "system/ProgramPartsU.h"
#include "system/QtSoundU.h"
#include "system/SoundModuleU.h"
#include "system/testing/RecordingMessagesU.h"

#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {
bool IsLoaded(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}
}

class TestSoundModuleFaults : public QObject
{
    Q_OBJECT

private slots:
    void reportedOnceAndNeverLookedForAgain_data()
    {
        QTest::addColumn<QByteArray>("content"); // of the file where the module should lie; null: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a library") << QByteArray("not a library\n");
    }

    void reportedOnceAndNeverLookedForAgain()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir parts;
        QVERIFY(parts.isValid());
        SetProgramPartsFolder(parts.path());
        const QString path = parts.filePath(QString::fromLatin1(SoundModuleFileName));
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
        }

        TRecordingMessages messages;
        TQtSound sound;
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The alert sound cannot be played: ")));
        sound.PlayAlert();
        // A working module turns up later; the alerts after the first still do not load it, nor report again.
        QFile::remove(path);
        QVERIFY(
            QFile::copy(QStringLiteral(STICKORA_PARTS_BUILD_DIR "/") + QString::fromLatin1(SoundModuleFileName), path));
        sound.PlayAlert();
        sound.PlayAlert();
        QVERIFY(!IsLoaded(path));
        QCOMPARE(messages.shown.size(), 0);
        SetProgramPartsFolder(QString());
    }

    // A Qt plugin of another kind in the module's place loads, but offers no sound module.
    void aPluginOfAnotherKindIsNoModule()
    {
        const QString other
            = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so");
        QVERIFY2(QFile::exists(other), qPrintable(other));
        QTemporaryDir parts;
        QVERIFY(parts.isValid());
        SetProgramPartsFolder(parts.path());
        QVERIFY(QFile::copy(other, parts.filePath(QString::fromLatin1(SoundModuleFileName))));

        TRecordingMessages messages;
        TQtSound sound;
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^The alert sound cannot be played: .* is no sound module$")));
        sound.PlayAlert();
        sound.PlayAlert();
        QCOMPARE(messages.shown.size(), 0);
        SetProgramPartsFolder(QString());
    }
};

QTEST_GUILESS_MAIN(TestSoundModuleFaults)
#include "test_soundmodulefaults.moc"

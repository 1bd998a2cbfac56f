/*
 * Checks that ChooseAppDir picks the program folder, with a trailing slash, when a file can be
 * made in it, and leaves nothing there. It picks the other folder when the program path is a plain
 * file.
 */
#include "tasks/AppDirU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAppDir : public QObject
{
    Q_OBJECT

private slots:
    void theProgramFolderHoldsTheDataWhenItCan()
    {
        QTemporaryDir program;
        const QString elsewhere = program.path() + QStringLiteral("/elsewhere");
        QCOMPARE(ChooseAppDir(program.path(), elsewhere), program.path() + QLatin1Char('/'));
        // Not even a hidden entry may remain in the program folder.
        QVERIFY(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    void aFolderThatCannotHoldAFileSendsTheDataElsewhere()
    {
        // A file where the folder should be: nothing can be made in it, whatever the user's rights.
        QTemporaryDir home;
        const QString notAFolder = home.path() + QStringLiteral("/program");
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString elsewhere = home.path() + QStringLiteral("/dane-uzytkownika");
        QCOMPARE(ChooseAppDir(notAFolder, elsewhere), elsewhere + QLatin1Char('/'));
    }
};

QTEST_GUILESS_MAIN(TestAppDir)
#include "test_appdir.moc"

/*
 * Tests DesktopEntryCommand, which turns the text of a desktop entry and the entry's location into
 * a program, its arguments and a working directory, and DesktopEntryExec, which writes a program
 * path as an Exec value. The command rows trace quoting, escapes and field codes through the
 * parser. The round-trip rows feed DesktopEntryExec's output back to the parser. The refusal rows
 * expect an EError whenever an entry would start nothing.
 */
#include "base/ErrorU.h"
#include "system/DesktopEntryU.h"

#include <QTest>

namespace {
// Builds an Application entry whose Name and Icon feed %c and %i, with any extra lines placed
// before the Exec line. The trailing action group has an Exec of its own that must never be read.
QString Entry(const QString& execLine, const QString& extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=Edytor\nIcon=edytor-ikona\n" + extra + execLine
        + "\n[Desktop Action Nowe]\nExec=zle --nie-to\n";
}
}

class TestDesktopEntry : public QObject
{
    Q_OBJECT

private slots:
    void command_data()
    {
        QTest::addColumn<QString>("fileText");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("plain") << Entry("Exec=edytor --nowe-okno") << QStringList {"edytor", "--nowe-okno"};
        QTest::newRow("blanks around the key") << Entry("Exec = edytor") << QStringList {"edytor"};
        QTest::newRow("quoted program with spaces")
            << Entry("Exec=\"/opt/Moje programy/edytor\" -a") << QStringList {"/opt/Moje programy/edytor", "-a"};
        QTest::newRow("escapes inside quotes") << Entry("Exec=sh \"a \\\\\"b\\\\\" \\\\$HOME \\\\`x\\\\` \\\\\\\\\"")
                                               << QStringList {"sh", "a \"b\" $HOME `x` \\"};
        // Nothing is run through a shell: semicolons, single quotes and $( ) reach the arguments
        // unchanged.
        QTest::newRow("shell characters are plain text")
            << Entry("Exec=prog ';' \"x; touch X\" $(id)") << QStringList {"prog", "';'", "x; touch X", "$(id)"};
        // %U, %F and %u standing alone drop out as whole arguments, while %f inside --plik=%f
        // removes only itself.
        QTest::newRow("file codes vanish with their argument")
            << Entry("Exec=edytor %U --plik=%f %F %u") << QStringList {"edytor", "--plik="};
        // %i becomes the two arguments --icon and the Icon value, %c becomes the Name, %k becomes
        // the location passed to the parser, and %% becomes %.
        QTest::newRow("icon, name, location, percent")
            << Entry("Exec=edytor %i --tytul=%c --z=%k 100%%")
            << QStringList {"edytor", "--icon", "edytor-ikona", "--tytul=Edytor", "--z=/apps/edytor.desktop", "100%"};
        // With no Icon key, %i adds nothing at all.
        QTest::newRow("no icon, no icon argument") << "[Desktop Entry]\nType=Application\nExec=edytor %i -x\n"
                                                   << QStringList {"edytor", "-x"};
        // \s becomes a blank that splits unquoted arguments, while \t becomes a tab that stays
        // inside its argument.
        QTest::newRow("an escaped blank parts arguments")
            << Entry("Exec=edytor a\\sb\\tc") << QStringList {"edytor", "a", "b\tc"};
        QTest::newRow("empty quoted argument") << Entry("Exec=edytor \"\" x") << QStringList {"edytor", "", "x"};
        QTest::newRow("CR LF lines") << "[Desktop Entry]\r\nType=Application\r\nExec=edytor -a\r\n"
                                     << QStringList {"edytor", "-a"};
        // Exec[pl] is a separate key, so only the plain Exec line counts.
        QTest::newRow("localized keys are others") << Entry("Exec=edytor", "Exec[pl]=zle\n") << QStringList {"edytor"};
    }
    void command()
    {
        QFETCH(QString, fileText);
        QFETCH(QStringList, command);
        // The second argument is the location that %k expands to.
        const TDesktopCommand result = DesktopEntryCommand(fileText, "/apps/edytor.desktop");
        QCOMPARE(QStringList {result.Program} + result.Arguments, command);
    }

    void workingDirectoryComesFromPath()
    {
        // The working directory comes from Path and stays empty when the entry has no Path key.
        QCOMPARE(DesktopEntryCommand(Entry("Exec=gra", "Path=/opt/gra\n"), "/a.desktop").WorkingDirectory,
                 QString("/opt/gra"));
        QCOMPARE(DesktopEntryCommand(Entry("Exec=gra"), "/a.desktop").WorkingDirectory, QString());
    }

    void whatIsWrittenReadsBackAsTheSameProgram_data()
    {
        QTest::addColumn<QString>("programPath");
        QTest::newRow("plain") << "/opt/stickora/stickora";
        QTest::newRow("spaces and percent") << "/tmp/100% pewne/Moje programy/stickora";
        QTest::newRow("shell characters") << "/tmp/a$b\"c`d\\e/(kopia) Jan's;x/stickora";
        QTest::newRow("a line break and a tab") << "/tmp/a\nb\tc/stickora";
        QTest::newRow("field code look-alikes") << "/tmp/%f %U %c/stickora";
    }
    void whatIsWrittenReadsBackAsTheSameProgram()
    {
        QFETCH(QString, programPath);
        // Whatever the path holds (quotes, %, blanks, a newline or a tab), the written Exec value
        // must parse back to exactly that program with no arguments.
        const TDesktopCommand read = DesktopEntryCommand(QStringLiteral("[Desktop Entry]\nType=Application\nExec=")
                                                             + DesktopEntryExec(programPath) + '\n',
                                                         "/a.desktop");
        QCOMPARE(read.Program, programPath);
        QVERIFY(read.Arguments.isEmpty());
    }

    void entriesThatStartNothingAreRefused_data()
    {
        QTest::addColumn<QString>("fileText");
        QTest::newRow("no Exec") << "[Desktop Entry]\nType=Application\nName=x\n";
        // Removing the field codes leaves no program to run.
        QTest::newRow("Exec of nothing but codes") << Entry("Exec=%F");
        QTest::newRow("a link") << "[Desktop Entry]\nType=Link\nURL=https://example.org\nExec=x\n";
        QTest::newRow("Exec outside the main group") << "[Inna grupa]\nType=Application\nExec=x\n";
        QTest::newRow("open quote") << Entry("Exec=\"edytor -a");
        QTest::newRow("not a desktop entry") << "#!/bin/sh\necho x\n";
    }
    void entriesThatStartNothingAreRefused()
    {
        QFETCH(QString, fileText);
        QVERIFY_THROWS_EXCEPTION(EError, DesktopEntryCommand(fileText, "/a.desktop"));
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "test_desktopentry.moc"

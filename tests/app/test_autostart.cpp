// The freedesktop autostart entry: where it lives, what it holds, and how its presence is read.

#include "base/ErrorU.h"
#include "config-stickora.h"
#include "system/XdgAutostartU.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Drives TXdgAutostart with HOME and XDG_CONFIG_HOME pointed into a fresh temporary directory
// before each test, so entries are written and read there.
class TestAutostart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entryStartsTheProgram_data();
    void entryStartsTheProgram();
    void enableRefreshAndDisable();
    void entryFolderFollowsEnvironment_data();
    void entryFolderFollowsEnvironment();
    void switchedOffEntryCountsAsAbsent_data();
    void switchedOffEntryCountsAsAbsent();
    void failuresAreReported();

private:
    // Matches the folder that init sets through XDG_CONFIG_HOME; the test that changes the
    // environment builds its expected path itself.
    QString entryPath() const { return home_->path() + QStringLiteral("/config/autostart/stickora.desktop"); }
    static QByteArray ReadFile(const QString& path);

    // Replaced by init before each test, so every test starts from an empty home; replacing it
    // deletes the previous directory.
    std::unique_ptr<QTemporaryDir> home_;
    TXdgAutostart autostart_;
};

QByteArray TestAutostart::ReadFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which then fails the content checks
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestAutostart::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    qputenv("HOME", QFile::encodeName(home_->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_->path() + QStringLiteral("/config")));
}

void TestAutostart::entryStartsTheProgram_data()
{
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("exec");

    // A plain path and one with non-ASCII letters go into Exec unquoted; a space or reserved
    // character wraps the whole path in double quotes.
    QTest::newRow("plain") << "/opt/stickora/stickora"
                           << "/opt/stickora/stickora";
    QTest::newRow("spaces") << "/home/jan kowalski/Moje programy/stickora"
                            << "\"/home/jan kowalski/Moje programy/stickora\"";
    QTest::newRow("Polish letters") << QStringLiteral("/home/łucja/Zażółć/stickora")
                                    << QStringLiteral("/home/łucja/Zażółć/stickora");
    // Inside quotes " ` $ \ take a backslash; the string escapes then double every backslash.
    QTest::newRow("shell characters") << "/tmp/a$b\"c`d\\e/stickora"
                                      << "\"/tmp/a\\\\$b\\\\\"c\\\\`d\\\\\\\\e/stickora\"";
    // The percent sign is doubled because Exec reads % as the start of a field code; the space is
    // what brings the quotes.
    QTest::newRow("percent") << "/tmp/100% pewne/stickora"
                             << "\"/tmp/100%% pewne/stickora\"";
    // The apostrophe and parentheses bring quotes but no backslash, as they are not among the
    // characters escaped inside quotes.
    QTest::newRow("apostrophe and parentheses") << "/tmp/Jan's (kopia)/stickora"
                                                << "\"/tmp/Jan's (kopia)/stickora\"";
}

void TestAutostart::entryStartsTheProgram()
{
    QFETCH(QString, programPath);
    QFETCH(QString, exec);

    autostart_.Enable(programPath);

    const QByteArray entry = ReadFile(entryPath());
    // The entry must use bare line feeds; a carriage return would stay on the end of each value
    // and the line comparisons below would fail.
    QVERIFY(!entry.contains('\r'));
    const QStringList lines = QString::fromUtf8(entry).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    QVERIFY(lines.contains(QStringLiteral("Name=Stickora 2.0")));
    // Exec is compared as a whole line, so the quoting and escaping from the data row must match
    // exactly.
    QVERIFY(lines.contains(QStringLiteral("Exec=") + exec));
    QVERIFY(lines.contains(QStringLiteral("Icon=" STICKORA_APP_ID)));

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The external validator is optional; without it the checks above still passed and the rest of
    // the test is skipped.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    QProcess validate;
    validate.start(validator, {entryPath()});
    QVERIFY(validate.waitForFinished());
    const QByteArray report = validate.readAllStandardOutput() + validate.readAllStandardError();
    // Any output fails the test, even with exit code 0, and is shown as the failure text.
    QVERIFY2(validate.exitCode() == 0 && report.isEmpty(), report.constData());
}

void TestAutostart::enableRefreshAndDisable()
{
    QVERIFY(!autostart_.IsEnabled());
    // Disabling when no entry exists must not throw.
    autostart_.Disable();

    autostart_.Enable(QStringLiteral("/opt/stara/stickora"));
    QVERIFY(autostart_.IsEnabled());
    // A second Enable rewrites the entry with the new path, and the old path must be gone from it.
    autostart_.Enable(QStringLiteral("/opt/nowa/stickora"));
    QVERIFY(autostart_.IsEnabled());
    const QByteArray entry = ReadFile(entryPath());
    QVERIFY(entry.contains("\nExec=/opt/nowa/stickora\n"));
    QVERIFY(!entry.contains("stara"));
    // Hidden files are listed too, so no temporary or backup file from the rewrite may remain
    // beside the entry.
    QCOMPARE(QDir(QFileInfo(entryPath()).path()).entryList(QDir::Files | QDir::Hidden), {"stickora.desktop"});

    autostart_.Disable();
    QVERIFY(!QFile::exists(entryPath()));
    QVERIFY(!autostart_.IsEnabled());
}

void TestAutostart::entryFolderFollowsEnvironment_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("expectedFolder");

    // Absolute values are placed under the temporary home at run time, and the expected folder is
    // read relative to it as well.
    QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/xdg") << "/xdg/autostart";
    QTest::newRow("unset") << QByteArray() << "/home/.config/autostart";
    // A relative XDG_CONFIG_HOME is ignored and the default under HOME is used, as when the
    // variable is unset.
    QTest::newRow("relative is ignored") << QByteArray("relative/config") << "/home/.config/autostart";
}

void TestAutostart::entryFolderFollowsEnvironment()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expectedFolder);

    // HOME moves to a subfolder so the default case lands in home/.config and can be told apart
    // from the XDG folder.
    qputenv("HOME", QFile::encodeName(home_->path() + QStringLiteral("/home")));
    if (configHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME",
                configHome.startsWith('/') ? QFile::encodeName(home_->path()) + configHome : configHome);

    autostart_.Enable(QStringLiteral("/opt/stickora/stickora"));
    QVERIFY(QFile::exists(home_->path() + expectedFolder + QStringLiteral("/stickora.desktop")));
    QVERIFY(autostart_.IsEnabled());
}

void TestAutostart::switchedOffEntryCountsAsAbsent_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("plain") << QByteArray("[Desktop Entry]\nType=Application\nExec=/x\n") << true;
    // Hidden=true in the main group counts as a removed entry.
    QTest::newRow("Hidden") << QByteArray("[Desktop Entry]\nExec=/x\nHidden=true\n") << false;
    QTest::newRow("switched off by the session")
        << QByteArray("[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n") << false;
    // Keys are read only from the Desktop Entry group, so Hidden under an action group leaves the
    // entry on.
    QTest::newRow("Hidden in another group")
        << QByteArray("[Desktop Entry]\nExec=/x\n[Desktop Action a]\nHidden=true\n") << true;
}

void TestAutostart::switchedOffEntryCountsAsAbsent()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, enabled);

    // The file is written by hand, not by Enable, so IsEnabled is tested on entries the program
    // did not make.
    QVERIFY(QDir().mkpath(QFileInfo(entryPath()).path()));
    QFile file(entryPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(entry);
    file.close();

    QCOMPARE(autostart_.IsEnabled(), enabled);
}

void TestAutostart::failuresAreReported()
{
    // A folder where the entry should be can be neither read, replaced nor removed.
    QVERIFY(QDir().mkpath(entryPath()));
    // A folder at the entry's path makes reading, replacing and removing all fail, and each must
    // come back as EError.
    QVERIFY_THROWS_EXCEPTION(EError, autostart_.IsEnabled());
    QVERIFY_THROWS_EXCEPTION(EError, autostart_.Enable(QStringLiteral("/opt/stickora/stickora")));
    QVERIFY_THROWS_EXCEPTION(EError, autostart_.Disable());

    // A file where the configuration folder should be.
    const QString blocked = home_->path() + QStringLiteral("/plik");
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The autostart folder cannot be made under a plain file; the error's message must name that
    // path.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked));
    try {
        autostart_.Enable(QStringLiteral("/opt/stickora/stickora"));
        // Reached only if Enable returned without throwing.
        QFAIL("no error");
    } catch (const EError& error) {
        QVERIFY(error.Message().contains(blocked));
    }
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "test_autostart.moc"

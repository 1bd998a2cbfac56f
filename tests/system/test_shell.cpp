// The desktop's opener: xdg-open, found in PATH, gets the address as its one argument; when it fails or is
// missing, the caller hears of it.

#include "system/ShellU.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { qputenv("PATH", path_); }
    void failedOpenerIsReported();
    void missingOpenerIsReported();

private:
    // Puts an xdg-open in a folder that becomes the whole PATH.
    void StandIn(const QByteArray& script);

    QByteArray path_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestShell::init()
{
    path_ = qgetenv("PATH");
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

void TestShell::StandIn(const QByteArray& script)
{
    QFile file(folder_->filePath(QStringLiteral("xdg-open")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("#!/bin/sh\n" + script + "\n") > 0);
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(folder_->path()) + ":/usr/bin:/bin");
}

void TestShell::failedOpenerIsReported()
{
    // xdg-open ends with 3 when no program is there for the address, and with 0 when one took it.
    StandIn("printf '%s\\n' \"$@\" >> \"$0.log\"; case \"$1\" in *nikt*) exit 3;; esac; exit 0");
    QStringList failed;
    for (const char* address : {"https://example.org/strona", "mailto:nikt@example.org", "https://example.org/nikt"}) {
        const QString url = QString::fromLatin1(address);
        Shell().Open(QUrl(url), [&failed, url] { failed.append(url); });
    }
    QTRY_COMPARE(failed.size(), 2);
    // The one that was opened is never reported, however late its opener ends.
    const auto calls = [this] {
        QFile log(folder_->filePath(QStringLiteral("xdg-open.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : 0;
    };
    QTRY_COMPARE(calls(), 3);
    QCoreApplication::processEvents();
    failed.sort();
    QCOMPARE(failed, QStringList({"https://example.org/nikt", "mailto:nikt@example.org"}));
}

void TestShell::missingOpenerIsReported()
{
    qputenv("PATH", QFile::encodeName(folder_->path()));
    bool failed = false;
    Shell().Open(QUrl(QStringLiteral("https://example.org/")), [&failed] { failed = true; });
    QTRY_VERIFY(failed);
}

QTEST_GUILESS_MAIN(TestShell)
#include "test_shell.moc"

// Times loading a data folder of stored tasks against a bare read of the same files, and rewriting one task
// file, and prints medians.
//
// The reference ("bare read") is the least any loader must do: open(), read() until the end and close() of
// list.dat and of every task file it names, in list order, with no checks, no decoding and no tasks built.
// The store's figure is TTaskList::OpenStore on the same folder: everything a start does to load the tasks,
// its checks on every file (a regular file, nothing followed through a link, at most 1 MiB) included.
// The two alternate run by run, so that the page cache and the machine's load treat them alike.
//
// With strace installed, each is also run once under `strace -c` attached to this process, and the system
// calls of that pass are printed divided by the number of tasks.
//
// Usage: bench_store [runs]

#include "system/MessagesU.h"
#include "tasks/AppDirU.h"
#include "tasks/StoredTextU.h"
#include "tasks/TaskListU.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString tag = QStringLiteral("Notatka testowa");

class TBenchTask final : public TTask
{
public:
    explicit TBenchTask(QString text) : TTask({}, {}, true), text_(std::move(text)) { }
    static std::unique_ptr<TTask> CreateFromText(const QString& stored)
    {
        QString rest = stored, line;
        for (int i = 0; i < 6; ++i)
            TakeLine(rest, line);
        return std::make_unique<TBenchTask>(rest);
    }
    QString GetDescription() const override { return text_.left(50); }
    QString GetFileText() const override { return tag + "\r\n100\r\n100\r\n186\r\n181\r\nFFFF82\r\n" + text_; }
    void Edit() override { }

private:
    QString text_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes the folder and returns the paths the bare read opens: the list file first, then each task file.
std::vector<QByteArray> Prepare(int count)
{
    QDir().mkpath(DataDir());
    QStringList names;
    std::vector<QByteArray> paths {QFile::encodeName(DataDir() + "list.dat")};
    for (int n = 1; n <= count; ++n) {
        const QString name = QString::number(n) + ".dat";
        SaveStoredText(
            DataDir() + name,
            TBenchTask(QStringLiteral("Zadanie numer %1: zażółć gęślą jaźń, ").arg(n).repeated(3)).GetFileText()
                + "\r\n");
        names.append(name);
        paths.push_back(QFile::encodeName(DataDir() + name));
    }
    SaveStoredText(DataDir() + "list.dat", QString::number(count) + "\r\n" + names.join("\r\n") + "\r\n");
    return paths;
}

// The reference: every file opened, read to its end and closed, nothing else.
void BareRead(const std::vector<QByteArray>& paths)
{
    static char buffer[64 * 1024];
    for (const QByteArray& path : paths) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            qFatal("cannot open %s", path.constData());
        while (::read(fd, buffer, sizeof buffer) > 0) { }
        ::close(fd);
    }
}

// Runs the pass once with strace attached to this process and returns its system calls by name.
QMap<QString, qint64> SystemCalls(const QString& strace, const std::function<void()>& pass)
{
    QTemporaryDir dir;
    const QByteArray out = QFile::encodeName(dir.filePath("strace.txt"));
    const QByteArray self = QByteArray::number(qint64(getpid()));
    const pid_t tracer = fork();
    if (tracer == 0) {
        execl(QFile::encodeName(strace).constData(), "strace", "-q", "-c", "-f", "-o", out.constData(), "-p",
              self.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // strace shows itself as this process's tracer once it is attached.
    for (int wait = 0; wait < 500; ++wait) {
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        const QByteArray text = status.readAll();
        const qsizetype at = text.indexOf("TracerPid:");
        if (at >= 0 && text.mid(at + 10, 16).trimmed().split('\n').first().toInt() != 0)
            break;
        QThread::msleep(10);
    }
    pass();
    kill(tracer, SIGINT);
    waitpid(tracer, nullptr, 0);
    QFile report(QString::fromLocal8Bit(out));
    report.open(QIODevice::ReadOnly);
    QMap<QString, qint64> calls;
    // Rows of "% time  seconds  usecs/call  calls  [errors]  syscall"; the name is last, the count fourth.
    for (const QByteArray& line : report.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool number = false;
        const qint64 count = fields.size() >= 5 ? fields[3].toLongLong(&number) : 0;
        if (number && fields.last() != "total")
            calls[QString::fromLatin1(fields.last())] = count;
    }
    return calls;
}

void PrintSystemCalls(const char* what, const QMap<QString, qint64>& calls, int count)
{
    qint64 total = 0;
    QStringList parts;
    for (auto call = calls.cbegin(); call != calls.cend(); ++call) {
        total += call.value();
        if (call.value() * 100 >= count)
            parts.append(QStringLiteral("%1 %2").arg(call.key()).arg(double(call.value()) / count, 0, 'f', 2));
    }
    std::printf("        %-10s %5.2f system calls per task (%s)\n", what, double(total) / count,
                qPrintable(parts.join(", ")));
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QHash<QString, TTaskFactory> kinds {{tag, &TBenchTask::CreateFromText}};
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    std::printf(
        "Reference: bare open()/read() to the end/close() of list.dat and every task file, no checks, no parsing.\n");
    for (const int count : {1000, 10000}) {
        QTemporaryDir home;
        AppDir = home.path() + "/";
        const std::vector<QByteArray> paths = Prepare(count);
        std::vector<double> loads, bares, rewrites;
        auto load = [&] {
            TTaskList list;
            QElapsedTimer timer;
            timer.start();
            list.OpenStore(kinds);
            loads.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (list.Count() != count)
                qFatal("loaded %d of %d tasks", list.Count(), count);
            timer.restart();
            list.SaveTask(list.Task(count / 2));
            rewrites.push_back(double(timer.nsecsElapsed()) / 1e6);
        };
        auto bare = [&] {
            QElapsedTimer timer;
            timer.start();
            BareRead(paths);
            bares.push_back(double(timer.nsecsElapsed()) / 1e6);
        };
        for (int run = 0; run < runs; ++run) {
            if (run % 2 == 0) {
                load();
                bare();
            } else {
                bare();
                load();
            }
        }
        std::printf("%6d tasks: LoadAll median %8.1f ms (%.1f us per task), bare read median %7.1f ms, ratio %.2f; "
                    "RewriteTaskFile median %.3f ms\n",
                    count, Median(loads), Median(loads) * 1000 / count, Median(bares), Median(loads) / Median(bares),
                    Median(rewrites));
        if (strace.isEmpty())
            continue;
        PrintSystemCalls("LoadAll:",
                         SystemCalls(strace,
                                     [&] {
                                         TTaskList list;
                                         list.OpenStore(kinds);
                                     }),
                         count);
        PrintSystemCalls("bare read:", SystemCalls(strace, [&] { BareRead(paths); }), count);
    }
    if (strace.isEmpty())
        std::printf("strace not found: no system call counts (apt-get install strace).\n");
    return 0;
}

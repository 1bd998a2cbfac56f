// Times loading a data folder of stored tasks and rewriting one task file, and prints medians.
// Usage: bench_store [runs]

#include "system/MessagesU.h"
#include "tasks/AppDirU.h"
#include "tasks/StoredTextU.h"
#include "tasks/TaskListU.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
const QString tag = QStringLiteral("Notatka testowa");

class TBenchTask final : public TTask
{
public:
    explicit TBenchTask(QString text) : TTask({}, {}, true), text_(std::move(text)) {}
    static std::unique_ptr<TTask> CreateFromText(const QString& stored)
    {
        QString rest = stored, line;
        for (int i = 0; i < 6; ++i)
            TakeLine(rest, line);
        return std::make_unique<TBenchTask>(rest);
    }
    QString GetDescription() const override { return text_.left(50); }
    QString GetFileText() const override { return tag + "\r\n100\r\n100\r\n186\r\n181\r\nFFFF82\r\n" + text_; }
    void Edit() override {}

private:
    QString text_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Prepare(int count)
{
    QDir().mkpath(DataDir());
    QStringList names;
    for (int n = 1; n <= count; ++n) {
        const QString name = QString::number(n) + ".dat";
        SaveStoredText(DataDir() + name, TBenchTask(QStringLiteral("Zadanie numer %1: zażółć gęślą jaźń, ").arg(n).repeated(3))
                                                 .GetFileText() + "\r\n");
        names.append(name);
    }
    SaveStoredText(DataDir() + "list.dat", QString::number(count) + "\r\n" + names.join("\r\n") + "\r\n");
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QHash<QString, TTaskFactory> kinds{{tag, &TBenchTask::CreateFromText}};
    for (const int count : {1000, 10000}) {
        QTemporaryDir home;
        AppDir = home.path() + "/";
        Prepare(count);
        std::vector<double> loads, rewrites;
        for (int run = 0; run < runs; ++run) {
            TTaskList list;
            QElapsedTimer timer;
            timer.start();
            list.OpenStore(kinds);
            loads.push_back(timer.nsecsElapsed() / 1e6);
            if (list.Count() != count)
                qFatal("loaded %d of %d tasks", list.Count(), count);
            timer.restart();
            list.SaveTask(list.Task(count / 2));
            rewrites.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("%6d tasks: LoadAll median %8.1f ms (%.1f us per task), RewriteTaskFile median %.3f ms\n", count,
                    Median(loads), Median(loads) * 1000 / count, Median(rewrites));
    }
    return 0;
}

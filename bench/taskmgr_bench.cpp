// Times the task manager with 10,000 tasks: opening it (from the show until its list is painted) and each
// keystroke of a search (from the typed letter until the filtered list is painted), and prints medians.
// The first keystroke after the window opened folds every task's text for the search; it is shown apart.
//
// Usage: bench_taskmgr [runs]   (QT_QPA_PLATFORM=offscreen, or on an X server)

#include "app/TaskMgrU.h"
#include "tasks/TaskListU.h"
#include "windowkit/SearchFieldU.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int taskCount = 10000;
const QString tag = QStringLiteral("Notatka tekstowa");
const QStringList words = QStringLiteral("zakupy chleb mleko żółw dentysta spotkanie projekt raport urodziny "
                                         "prezent samochód przegląd faktura podatek wyjazd bilety lekarz szkoła "
                                         "zebranie kolacja rower ogród malowanie książka biblioteka")
                              .split(QLatin1Char(' '));

class TBenchTask final : public TTask
{
public:
    explicit TBenchTask(QString text)
        : TTask(QStringLiteral("20.12.2026"), QStringLiteral("10:00"), false), text_(std::move(text))
    {
    }
    QString GetDescription() const override { return text_.left(60); }
    QString GetFileText() const override { return tag + "\r\n100\r\n100\r\n186\r\n181\r\nFFFF82\r\n" + text_; }
    void Edit() override { }

private:
    QString text_;
};

// A note of 20 to 60 words, drawn from the list.
QString NoteText(QRandomGenerator& random)
{
    QStringList text;
    const int length = random.bounded(20, 61);
    for (int n = 0; n < length; ++n)
        text.append(words[random.bounded(int(words.size()))]);
    return text.join(QLatin1Char(' '));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop until the list's viewport has painted, and returns the milliseconds since timer started.
double UntilPainted(QTreeView* list, const QElapsedTimer& timer)
{
    list->viewport()->repaint();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    // The search types these one letter at a time, then deletes them one at a time.
    const QString typed = QStringLiteral("zolw prez");
    std::vector<double> opens, firstKeys, keys;
    for (int run = 0; run < runs; ++run) {
        // A list of its own for each run, whose texts are folded anew, as after a start.
        TTaskList tasks;
        QRandomGenerator random(28);
        for (int n = 0; n < taskCount; ++n)
            tasks.AppendRow(tag, std::make_unique<TBenchTask>(NoteText(random)));
        TTaskMgr mgr(tasks);
        QElapsedTimer timer;
        timer.start();
        mgr.ShowTaskManager();
        opens.push_back(UntilPainted(mgr.lvList, timer));

        for (qsizetype length = 1; length <= typed.size(); ++length) {
            timer.start();
            mgr.edtSearch->setText(typed.left(length));
            (length == 1 ? firstKeys : keys).push_back(UntilPainted(mgr.lvList, timer));
        }
        for (qsizetype length = typed.size() - 1; length >= 0; --length) {
            timer.start();
            mgr.edtSearch->setText(typed.left(length));
            keys.push_back(UntilPainted(mgr.lvList, timer));
        }
        mgr.hide();
    }
    std::printf("%d tasks, %d runs\n", taskCount, runs);
    std::printf("opening the task manager:        median %7.1f ms\n", Median(opens));
    std::printf("first keystroke (folds the texts): median %7.1f ms\n", Median(firstKeys));
    std::printf("every other keystroke (%zu):      median %7.1f ms, slowest %7.1f ms\n", keys.size(), Median(keys),
                *std::max_element(keys.begin(), keys.end()));
    return 0;
}

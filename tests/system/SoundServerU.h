#pragma once
// A sound server of the test's own: PulseAudio on a socket in a folder of the test, with one sink that goes
// nowhere and a recorder of that sink, so a test hears what was played. Both are ended by their process ids
// when the object goes, and with the test when the test is killed.

#include <QDeadlineTimer>
#include <QDir>
#include <QList>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <csignal>
#include <sys/prctl.h>

class TSoundServer final
{
public:
    // A sound, in seconds after the mark it was looked for from.
    struct TSpan
    {
        double start;
        double end;
    };

    // folder: where its socket, home and runtime files go; the socket is <folder>/pulse/native.
    explicit TSoundServer(const QString& folder) : folder_(folder) { }
    ~TSoundServer()
    {
        End(recorder_);
        End(server_);
    }

    QString Socket() const { return QDir(folder_).filePath(QStringLiteral("pulse/native")); }

    // Starts the server and its recorder; false when the server does not answer within 15 seconds.
    bool Start()
    {
        QDir(folder_).mkpath(QStringLiteral("pulse"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder_);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_);
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + Socket());
        for (QProcess* process : {&server_, &recorder_}) {
            process->setProcessEnvironment(environment);
            process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        }
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.setStandardOutputFile(QProcess::nullDevice());
        // --system=false and a home of its own let it run as root as well.
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--system=false"), QStringLiteral("--use-pid-file=false"),
                       QStringLiteral("--log-level=error"), QStringLiteral("-L"),
                       QStringLiteral("module-null-sink sink_name=out"), QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + Socket()});
        if (!server_.waitForStarted(5000))
            return false;
        const QDeadlineTimer deadline(15000);
        while (!Control({QStringLiteral("info")})) {
            if (deadline.hasExpired() || server_.state() != QProcess::Running)
                return false;
            QThread::msleep(100);
        }
        recorder_.setReadChannel(QProcess::StandardOutput);
        recorder_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        recorder_.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=out.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        return recorder_.waitForStarted(5000) && recorder_.waitForReadyRead(10000);
    }

    // How many streams play into it now, or -1 when it does not answer.
    int Streams() const
    {
        QByteArray out;
        if (!Control({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}, &out))
            return -1;
        return int(out.count('\n'));
    }

    // A mark in the recording at this moment.
    qsizetype Mark()
    {
        Collect();
        return recorded_.size() / 2;
    }

    // The sounds recorded after the mark; quiet shorter than gap seconds does not split a sound.
    QList<TSpan> Heard(qsizetype since, double gap = 0.3)
    {
        Collect();
        const qsizetype samples = recorded_.size() / 2;
        constexpr qsizetype window = Rate / 50;
        QList<TSpan> spans;
        for (qsizetype first = since; first < samples; first += window) {
            int loudest = 0;
            for (qsizetype i = first; i < std::min(first + window, samples); ++i)
                loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(recorded_.constData() + 2 * i))));
            if (loudest <= Loud)
                continue;
            const double start = double(first - since) / Rate;
            const double end = double(std::min(first + window, samples) - since) / Rate;
            if (!spans.isEmpty() && start - spans.last().end < gap)
                spans.last().end = end;
            else
                spans.append({start, end});
        }
        return spans;
    }

private:
    static constexpr int Rate = 8000; // recorded mono at this rate
    static constexpr int Loud = 500; // a louder sample counts as sound (full scale is 32767)

    void Collect() { recorded_ += recorder_.readAllStandardOutput(); }

    bool Control(const QStringList& arguments, QByteArray* out = nullptr) const
    {
        QProcess control;
        control.start(QStringLiteral("pactl"), QStringList {QStringLiteral("--server=unix:") + Socket()} + arguments);
        if (!control.waitForFinished(5000) || control.exitStatus() != QProcess::NormalExit || control.exitCode() != 0)
            return false;
        if (out)
            *out = control.readAllStandardOutput();
        return true;
    }

    static void End(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }

    QString folder_;
    QProcess server_;
    QProcess recorder_;
    QByteArray recorded_;
};

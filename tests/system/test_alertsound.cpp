// The alert sound: the embedded WAV, and the alert played into a sound server of the test's own.

#include "SoundServerU.h"
#include "system/ProgramPartsU.h"
#include "system/QtSoundU.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
struct TWave
{
    int format = 0;
    int channels = 0;
    int rate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bits = 0;
    QByteArray data;
};

// Reads a RIFF WAVE file chunk by chunk, as a player would; false when it is not one.
bool ReadWave(const QByteArray& file, TWave& wave)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return false;
    if (qFromLittleEndian<quint32>(file.constData() + 4) != quint32(file.size() - 8))
        return false;
    bool format = false;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const char* body = file.constData() + at + 8;
        if (at + 8 + qsizetype(size) > file.size())
            return false;
        if (id == "fmt " && size >= 16) {
            wave.format = qFromLittleEndian<quint16>(body);
            wave.channels = qFromLittleEndian<quint16>(body + 2);
            wave.rate = int(qFromLittleEndian<quint32>(body + 4));
            wave.byteRate = int(qFromLittleEndian<quint32>(body + 8));
            wave.blockAlign = qFromLittleEndian<quint16>(body + 12);
            wave.bits = qFromLittleEndian<quint16>(body + 14);
            format = true;
        } else if (id == "data") {
            wave.data = QByteArray(body, size);
        }
        at += 8 + size + (size & 1);
    }
    return format && !wave.data.isEmpty();
}

qint16 Sample(const TWave& wave, qsizetype frame, int channel)
{
    return qFromLittleEndian<qint16>(wave.data.constData() + frame * wave.blockAlign + channel * 2);
}
}

class TestAlertSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        SetProgramPartsFolder(QStringLiteral(STICKORA_PARTS_BUILD_DIR));
        qputenv("XDG_RUNTIME_DIR", folder_.path().toLocal8Bit());
        server_ = std::make_unique<TSoundServer>(folder_.path());
        qputenv("PULSE_SERVER", "unix:" + server_->Socket().toLocal8Bit());
        // Made before any sound server runs, as at a log-in that is quicker than the sound server.
        sound_ = std::make_unique<TQtSound>();
    }

    void theWaveIsShortStereoPcm()
    {
        QFile file(QStringLiteral(":/sounds/PRZYPOMNIENIE.wav"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        TWave wave;
        QVERIFY(ReadWave(file.readAll(), wave));
        QCOMPARE(wave.format, 1);
        QCOMPARE(wave.channels, 2);
        QCOMPARE(wave.rate, 44100);
        QCOMPARE(wave.bits, 16);
        QCOMPARE(wave.blockAlign, 4);
        QCOMPARE(wave.byteRate, 44100 * 4);
        QCOMPARE(wave.data.size() % 4, 0);
        const qsizetype frames = wave.data.size() / 4;
        QVERIFY2(frames >= 44100 / 2 && frames <= 3 * 44100, qPrintable(QString::number(frames)));

        int loudest[2] = {0, 0};
        for (qsizetype frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < 2; ++channel)
                loudest[channel] = std::max(loudest[channel], std::abs(int(Sample(wave, frame, channel))));
        for (int channel = 0; channel < 2; ++channel) {
            // Heard on both sides, and never flattened against full scale.
            QVERIFY2(loudest[channel] > 32767 / 5, qPrintable(QString::number(loudest[channel])));
            QVERIFY2(loudest[channel] < 32767, qPrintable(QString::number(loudest[channel])));
            // It begins and ends at rest, so neither end clicks.
            QVERIFY(std::abs(Sample(wave, 0, channel)) < 100);
            QVERIFY(std::abs(Sample(wave, frames - 1, channel)) < 100);
        }
    }

    void anAlertIsHeardOnAServerThatCameAfterStart()
    {
        QVERIFY(server_->Start());
        const qsizetype mark = server_->Mark();
        sound_->PlayAlert();
        QTRY_VERIFY_WITH_TIMEOUT(!server_->Heard(mark).isEmpty(), 10000);
    }

    void aLaterAlertStartsAgainAndNeverPlaysTwice()
    {
        QTRY_VERIFY_WITH_TIMEOUT(server_->Streams() == 0, 15000);
        const qsizetype mark = server_->Mark();
        sound_->PlayAlert();
        QTest::qWait(1000);
        sound_->PlayAlert();
        int most = 0;
        int streams = 0;
        const QDeadlineTimer deadline(10000);
        while ((streams = server_->Streams()) != 0 && !deadline.hasExpired()) {
            most = std::max(most, streams);
            QTest::qWait(50);
        }
        QCOMPARE(streams, 0); // played once, not over and over
        QCOMPARE(most, 1); // never two alerts at once

        // Both strikes of the alert ring out within about two seconds. Started again one second in, it is
        // heard for about three; had the second call been ignored, it would have stopped after two.
        const QList<TSoundServer::TSpan> heard = server_->Heard(mark);
        QVERIFY(!heard.isEmpty());
        const double lasted = heard.last().end - heard.first().start;
        QVERIFY2(lasted > 2.5, qPrintable(QStringLiteral("heard for %1 s").arg(lasted)));
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<TSoundServer> server_;
    std::unique_ptr<TQtSound> sound_;
};

QTEST_MAIN(TestAlertSound)
#include "test_alertsound.moc"

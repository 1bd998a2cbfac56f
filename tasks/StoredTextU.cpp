#include "tasks/StoredTextU.h"

#include "base/ErrorU.h"
#include "tasks/FileSystemU.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>

namespace {
// Windows-1250 from 0x80 to 0xFF; 0xFFFD where the code page has no character.
// clang-format off
const char16_t cp1250High[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
// clang-format on

QString DecodeWindows1250(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text.append(code < 0x80 ? QChar(code) : QChar(cp1250High[code - 0x80]));
    }
    return text;
}

struct TUtf8Census
{
    qsizetype multiByte = 0; // well-formed sequences of two to four bytes
    qsizetype strayBytes = 0; // bytes that start or continue no well-formed sequence
};

// The length of the well-formed UTF-8 sequence of two to four bytes at bytes[i], or 0.
int Utf8SequenceAt(const QByteArray& bytes, qsizetype i)
{
    auto at = [&](qsizetype k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
    const unsigned lead = at(i);
    auto follows = [&](qsizetype k, unsigned low, unsigned high) { return at(k) >= low && at(k) <= high; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(i + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms and no surrogates.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return follows(i + 1, low, high) && follows(i + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(i + 1, low, high) && follows(i + 2, 0x80, 0xBF) && follows(i + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

TUtf8Census CountUtf8(const QByteArray& bytes)
{
    TUtf8Census census;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        if (const int length = Utf8SequenceAt(bytes, i)) {
            ++census.multiByte;
            i += length;
        } else {
            ++census.strayBytes;
            ++i;
        }
    }
    return census;
}

QString BytesText(qint64 bytes)
{
    const qint64 ones = bytes % 10, tens = bytes % 100;
    const char* const unit = bytes == 1                      ? "bajt"
        : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "bajty"
                                                             : "bajtów";
    // Without group separators, which some locales leave out of the first four digits.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("%1 (%2 %3)")
        .arg(locale.formattedDataSize(bytes), locale.toString(bytes), QString::fromUtf8(unit));
}
}

QString ElidedLine(const QString& text)
{
    constexpr int shown = 40;
    return text.size() <= shown ? text : text.left(shown) + QChar(0x2026);
}

QString SizeLimitText(qint64 size, qint64 maxBytes)
{
    return QStringLiteral("plik ma %1, a może mieć najwyżej %2").arg(BytesText(size), BytesText(maxBytes));
}

QString DecodeStoredText(const QByteArray& bytes)
{
    // The decoder turns each stray byte into U+FFFD. It is as strict as the census, so text it reads without
    // an error holds no stray byte: the census is taken only for the rest.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (!decoder.hasError())
        return text;
    const TUtf8Census census = CountUtf8(bytes);
    return census.multiByte < census.strayBytes ? DecodeWindows1250(bytes) : text;
}

QStringList SplitStoredLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

qsizetype IndexOfLineEnd(QStringView text)
{
    for (qsizetype end = text.indexOf(u'\n', 1); end > 0; end = text.indexOf(u'\n', end + 1)) {
        if (text[end - 1] == u'\r')
            return end - 1;
    }
    return -1;
}

QString JoinedStoredLines(QString text)
{
    // One pass that stops at the first line end without its CR.
    const QStringView view(text);
    for (qsizetype end = view.indexOf(u'\n'); end >= 0; end = view.indexOf(u'\n', end + 1)) {
        if (end == 0 || view[end - 1] != u'\r')
            return SplitStoredLines(text).join(QLatin1String("\r\n"));
    }
    // The lines are already joined so: only the last line end goes, or the CR that ends the last line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

namespace {
QByteArray ReadWhole(const TFolderHandle* folder, const QByteArray& name, qint64 maxBytes)
{
    TReadableFile file(folder, name);
    const qint64 size = file.Size();
    if (size > maxBytes)
        throw EError(SizeLimitText(size, maxBytes));
    // Never more than the limit is read, also from a file that grows meanwhile; room for one byte more than
    // the size shows at once whether it did.
    const qint64 limit = maxBytes < std::numeric_limits<qint64>::max() ? maxBytes + 1 : maxBytes;
    QByteArray bytes(qsizetype(std::min<qint64>(size + 1, limit)), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() >= limit)
                break;
            bytes.resize(qsizetype(std::min<qint64>(limit, 2 * qint64(bytes.size()) + 4096)));
        }
        const qint64 count = file.ReadSome(bytes.data() + filled, bytes.size() - filled);
        if (count == 0)
            break;
        const bool shortRead = filled + count < bytes.size();
        filled += qsizetype(count);
        // A regular file's read comes up short only at its end: when that end is where the size said, a
        // second read to see nothing more would only cost a system call.
        if (shortRead && filled == size)
            break;
    }
    bytes.truncate(filled);
    if (bytes.size() > maxBytes)
        throw EError(SizeLimitText(std::max<qint64>(size, bytes.size()), maxBytes));
    return bytes;
}
}

QByteArray ReadStoredBytesIn(const TFolderHandle& folder, const QByteArray& name, qint64 maxBytes)
{
    return ReadWhole(&folder, name, maxBytes);
}

QByteArray ReadStoredBytes(const QString& path, qint64 maxBytes)
{
    return ReadWhole(nullptr, FileNameBytes(path), maxBytes);
}

QByteArray ReadStoredBytesIn(const TFolderHandle& folder, const QString& name, qint64 maxBytes)
{
    // A task file's name is a few ASCII characters, the same in every encoding of file names: it is copied
    // as it is rather than encoded.
    const bool plain
        = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() > 0 && c.unicode() < 0x80; });
    return ReadWhole(&folder, plain ? name.toLatin1() : FileNameBytes(name), maxBytes);
}

QStringList ReadStoredLines(const QString& path, qint64 maxBytes)
{
    return SplitStoredLines(DecodeStoredText(ReadStoredBytes(path, maxBytes)));
}

void SaveStoredText(const QString& path, const QString& text)
{
    SaveStoredBytes(path, text.toUtf8());
}

namespace {
const QString leftoverMark = QStringLiteral(".stickora-");
constexpr int leftoverLetters = 6;
}

void SaveStoredBytes(const QString& path, const QByteArray& bytes)
{
    // Written beside the file and renamed over it, so a crash or a full disk leaves the old file whole; the
    // rename replaces a link in the file's place rather than writing through it.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1), name = path.mid(slash + 1);
    TNewFile temporary;
    bool created = false;
    for (int attempt = 0; attempt < 100 && !created; ++attempt) {
        QString random;
        for (int i = 0; i < leftoverLetters; ++i)
            random.append(QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]));
        created = temporary.Create(folder + QLatin1Char('.') + name + leftoverMark + random);
        if (!created && errno != EEXIST)
            break;
    }
    if (!created)
        throw EError(SystemReasonText(errno));
    temporary.TakeRightsOf(path);
    if (!temporary.WriteAndFlush(bytes) || !temporary.Close() || !RenamePath(temporary.Path(), path))
        throw EError(SystemReasonText(errno));
    temporary.Keep();
}

QString SavedNameOfLeftover(const QString& name)
{
    const qsizetype mark = name.size() - leftoverLetters - leftoverMark.size();
    if (mark < 2 || !name.startsWith(QLatin1Char('.'))
        || QStringView(name).mid(mark, leftoverMark.size()) != leftoverMark)
        return {};
    const QStringView random = QStringView(name).mid(mark + leftoverMark.size());
    const bool ours = std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
    return ours ? name.mid(1, mark - 1) : QString();
}

#include "tasks/ListFileU.h"

#include "tasks/SerializerU.h"
#include "tasks/StoredTextU.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {
void AddProblem(TListFile& list, const QString& text)
{
    if (list.Problems.size() < NamedListProblems)
        list.Problems.append(text);
    ++list.ProblemCount;
}

QString DecodeList(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE)(bytes.mid(2));
    // Text of names and digits in UTF-16 has a zero byte beside every character: which side tells the order.
    if (bytes.size() >= 2 && bytes.contains('\0'))
        return QStringDecoder(bytes[0] == '\0' ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE)(bytes);
    return DecodeStoredText(bytes);
}
}

TListFile ReadListFile(const QByteArray& bytes)
{
    TListFile list;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = DecodeList(bytes).split(lineEnd, Qt::SkipEmptyParts);
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);
    bool counted = false;
    const qlonglong count = lines.value(0).trimmed().toLongLong(&counted);
    if (counted)
        lines.removeFirst();
    else if (!lines.isEmpty() && !IsTaskFileName(lines.first()))
        AddProblem(list, QStringLiteral("list.dat: pierwszy wiersz nie jest liczbą zadań"));
    QSet<QString> seen;
    for (const QString& line : std::as_const(lines)) {
        if (!IsTaskFileName(line)) {
            AddProblem(list, QStringLiteral("\u201E%1\u201D: to nie jest nazwa pliku zadania").arg(ElidedLine(line)));
        } else if (seen.contains(line)) {
            AddProblem(list, line + QStringLiteral(": plik jest już na liście"));
        } else {
            seen.insert(line);
            list.Names.append(line);
        }
    }
    if (counted && count != lines.size()) {
        list.Problems.prepend(QStringLiteral("list.dat: liczba zadań (%1) nie zgadza się z liczbą nazw (%2)")
                                  .arg(count)
                                  .arg(lines.size()));
        ++list.ProblemCount;
        if (list.Problems.size() > NamedListProblems)
            list.Problems.removeLast();
    }
    list.Readable = counted || !list.Names.isEmpty() || bytes.isEmpty();
    return list;
}

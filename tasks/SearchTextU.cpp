#include "tasks/SearchTextU.h"

#include <QRegularExpression>

#include <array>

namespace {
// The letter without its marks: a letter whose canonical decomposition is a base and combining marks (ą, ó,
// ż, é) gives its base, once more when that decomposes again (ǘ). Other decompositions (a Korean syllable
// into its parts) are no diacritics and stay.
QChar BaseLetter(QChar letter)
{
    while (letter.decompositionTag() == QChar::Canonical) {
        const QString parts = letter.decomposition();
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (!parts[i].isMark())
                return letter;
        }
        letter = parts.front();
    }
    return letter;
}

QChar FoldedLetter(QChar c)
{
    const QChar lower = c.toCaseFolded();
    // The stroke of ł is no combining mark, so it has no decomposition to drop.
    return lower == QChar(0x0142) ? QLatin1Char('l') : BaseLetter(lower);
}

// The Latin letters that texts of ours mostly hold, folded once: every text of every task is folded, and the
// general rule asks Unicode's tables letter by letter.
constexpr char16_t tableEnd = 0x0250;
const std::array<char16_t, tableEnd>& FoldedLatin()
{
    static const std::array<char16_t, tableEnd> table = [] {
        std::array<char16_t, tableEnd> folded {};
        for (char16_t code = 0; code < tableEnd; ++code)
            folded[code] = FoldedLetter(QChar(code)).unicode();
        return folded;
    }();
    return table;
}
}

namespace {
QChar* FoldInto(QChar* out, QStringView text)
{
    const std::array<char16_t, tableEnd>& latin = FoldedLatin();
    for (const QChar c : text)
        *out++ = c.unicode() < tableEnd ? QChar(latin[c.unicode()]) : FoldedLetter(c);
    return out;
}
}

QString FoldedForSearch(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    FoldInto(folded.data(), text);
    return folded;
}

QString SearchableText(const QString& kind, const QString& description, const QString& storedText)
{
    // Folded straight into one text: the stored text of every task passes through here.
    QString folded(kind.size() + description.size() + storedText.size() + 2, Qt::Uninitialized);
    QChar* out = FoldInto(folded.data(), kind);
    // Words never hold white space, so none can match across the line ends between the three.
    *out++ = QLatin1Char('\n');
    out = FoldInto(out, description);
    *out++ = QLatin1Char('\n');
    FoldInto(out, storedText);
    return folded;
}

TSearchQuery::TSearchQuery(const QString& typed)
{
    for (const QString& word : typed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        words_.append(FoldedForSearch(word));
}

bool TSearchQuery::Matches(QStringView searchable) const
{
    for (const QString& word : words_) {
        if (!searchable.contains(word))
            return false;
    }
    return true;
}

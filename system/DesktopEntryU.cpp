/*
 * Reads and writes desktop entry text. DesktopEntryKeys collects the [Desktop Entry] group with
 * string escapes undone; DesktopEntryCommand splits its Exec value with SplitExec and fills the
 * field codes with ExpandFieldCodes. DesktopEntryExec works the other way: it quotes a path,
 * doubles its percent signs and applies the string escapes last, so a reader's steps undo them in
 * reverse order. Every refusal is thrown as EError through Refuse.
 */
#include "system/DesktopEntryU.h"

#include "base/ErrorU.h"

#include <QHash>

namespace {
// Any of these forces the path into double quotes in Exec.
const QString reservedInExec = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Inside those quotes each of these gets a backslash before it.
const QString escapedInQuotes = QStringLiteral("\"`$\\");

[[noreturn]] void Refuse(const QString& why)
{
    throw EError(why);
}

bool HoldsAnyOf(const QString& text, const QString& characters)
{
    for (const QChar ch : text) {
        if (characters.contains(ch))
            return true;
    }
    return false;
}

// The string-value escapes, which a reader undoes before it splits Exec into arguments.
QString EscapeStringValue(const QString& value)
{
    QString escaped;
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

// Splits at spaces; double quotes hold an argument together, and within them a backslash escapes " ` $ \.
QStringList SplitExec(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Inside quotes a backslash escapes only one of the four listed characters; before
        // anything else it stays as itself.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()
                       && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(' ')) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            // A quote also starts an argument, so a bare pair of quotes yields one empty argument.
            quoted = inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unclosed quote, as in a "b c, is refused rather than guessed at.
    if (quoted)
        Refuse(QStringLiteral("cudzysłów w wierszu Exec nie jest zamknięty"));
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// Fills the field codes in for a start without files or addresses: those codes vanish, and an argument that
// was nothing but such a code goes with them.
QStringList ExpandFieldCodes(const QStringList& arguments, const QHash<QString, QString>& keys, const QString& path)
{
    QStringList expanded;
    for (const QString& argument : arguments) {
        // %i counts only as a whole argument: it becomes --icon and the icon, or nothing when Icon
        // is empty.
        if (argument == QLatin1String("%i")) {
            if (!keys.value(QStringLiteral("Icon")).isEmpty())
                expanded << QStringLiteral("--icon") << keys.value(QStringLiteral("Icon"));
            continue;
        }
        QString text;
        // An empty argument starts with onlyCodes false and is kept; %f alone is dropped, while
        // a%f keeps a.
        bool onlyCodes = !argument.isEmpty();
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] != QLatin1Char('%') || i + 1 == argument.size()) {
                text += argument[i];
                onlyCodes = false;
                continue;
            }
            const QChar code = argument[++i];
            // These three count as text even when what they insert is empty, so %c with no Name
            // leaves an empty argument.
            if (code == QLatin1Char('%')) {
                text += code;
                onlyCodes = false;
            } else if (code == QLatin1Char('c')) {
                text += keys.value(QStringLiteral("Name"));
                onlyCodes = false;
            } else if (code == QLatin1Char('k')) {
                text += path;
                onlyCodes = false;
            }
            // %f %F %u %U and the deprecated %d %D %n %N %v %m stand for nothing here.
        }
        if (!onlyCodes)
            expanded.append(text);
    }
    return expanded;
}
}

QHash<QString, QString> DesktopEntryKeys(const QString& fileText)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    for (QString line : fileText.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Any group header switches reading on only for [Desktop Entry], so a later group ends it.
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || line.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        // Both sides are trimmed around the first =: a=b=c gives key a and value b=c, and Name[pl]
        // stays a key of its own.
        const QString key = line.left(equals).trimmed();
        const QString raw = line.mid(equals + 1).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar next = raw[++i];
            switch (next.unicode()) {
            case 's':
                value += QLatin1Char(' ');
                break;
            case 'n':
                value += QLatin1Char('\n');
                break;
            case 't':
                value += QLatin1Char('\t');
                break;
            case 'r':
                value += QLatin1Char('\r');
                break;
            case '\\':
                value += QLatin1Char('\\');
                break;
            // Other escapes keep their backslash for SplitExec, so a backslash before a quote
            // reaches it as two characters.
            default:
                value += QLatin1Char('\\');
                value += next;
            }
        }
        if (!keys.contains(key))
            keys.insert(key, value);
    }
    return keys;
}

QString DesktopEntryExec(const QString& programPath)
{
    QString argument = programPath;
    // An empty path is quoted too, giving a pair of quotes that still forms one argument; /opt/my
    // app becomes "/opt/my app".
    if (argument.isEmpty() || HoldsAnyOf(argument, reservedInExec)) {
        QString quoted = QStringLiteral("\"");
        for (const QChar ch : argument) {
            if (escapedInQuotes.contains(ch))
                quoted += QLatin1Char('\\');
            quoted += ch;
        }
        argument = quoted + QLatin1Char('"');
    }
    // A lone % would start a field code.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // For a path a\b, quoting gives "a\\b" and this step then doubles each backslash;
    // DesktopEntryKeys and SplitExec undo the two steps in turn.
    return EscapeStringValue(argument);
}

TDesktopCommand DesktopEntryCommand(const QString& fileText, const QString& filePath)
{
    const QHash<QString, QString> keys = DesktopEntryKeys(fileText);
    // A Link or Directory entry, or one without Type, is refused.
    if (keys.value(QStringLiteral("Type")) != QLatin1String("Application"))
        Refuse(QStringLiteral("plik .desktop nie opisuje programu"));
    const QStringList command = ExpandFieldCodes(SplitExec(keys.value(QStringLiteral("Exec"))), keys, filePath);
    // A missing or blank Exec, or one whose first argument is empty, is refused.
    if (command.isEmpty() || command.first().isEmpty())
        Refuse(QStringLiteral("plik .desktop nie podaje polecenia (Exec)"));
    return {command.first(), command.mid(1), keys.value(QStringLiteral("Path"))};
}

/*
 * Reads the two global shortcut combinations from the program settings, registers them with the
 * window system's global shortcuts, and turns each activation into one of two signals by its id.
 * Start registers what is stored. Change registers new keys first and then writes them into the
 * settings file.
 */
#include "app/ProgramShortcutsU.h"

#include "system/GlobalShortcutsU.h"
#include "system/MessagesU.h"
#include "tasks/ProgramSettingsU.h"

#include <QStringList>

namespace {
// The ids given to Register and received back from Activated. The constructor's connection maps
// them to the two signals.
enum TShortcutId { NewTextNoteId, TaskManagerId };

const QString newTextNoteSetting = QStringLiteral("SkrotNowaNotatka");
const QString taskManagerSetting = QStringLiteral("SkrotMenedzer");

QKeySequence StoredKeys(const TProgramSettings& settings, const QString& name, const QKeySequence& fallback)
{
    // A name absent from the settings means no choice was ever made, so the default applies.
    if (settings.IndexOf(name) < 0)
        return fallback;
    const QString text = settings.Value(name);
    const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
    // An empty text is a shortcut switched off; text that names no key keeps the default.
    if (text.isEmpty())
        return {};
    // keys[0].key() is Qt::Key_unknown when the text names no key that Qt knows; that case also
    // keeps the fallback.
    return keys.isEmpty() || keys[0].key() == Qt::Key_unknown ? fallback : keys;
}
}

TProgramShortcuts::TProgramShortcuts(QObject* parent) : QObject(parent)
{
    // Connected once at construction. Any id other than the two known ones is ignored.
    connect(&GlobalShortcuts(), &TGlobalShortcuts::Activated, this, [this](int id) {
        if (id == NewTextNoteId)
            emit NewTextNoteRequested();
        else if (id == TaskManagerId)
            emit TaskManagerRequested();
    });
}

TShortcutKeys TProgramShortcuts::Defaults()
{
    return {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M)};
}

TShortcutKeys TProgramShortcuts::Stored()
{
    TProgramSettings settings;
    try {
        settings.LoadIfPresent();
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch)
        // Unreadable settings keep the defaults; the text size reports the file once at start.
    }
    const TShortcutKeys defaults = Defaults();
    return {StoredKeys(settings, newTextNoteSetting, defaults.NewTextNote),
            StoredKeys(settings, taskManagerSetting, defaults.TaskManager)};
}

void TProgramShortcuts::Start()
{
    Apply(Stored());
}

void TProgramShortcuts::Change(const TShortcutKeys& keys)
{
    // Applied before the settings are loaded and saved, so when LoadIfPresent or Save throws to
    // the caller, the new keys are already registered. Loading first keeps the other stored
    // settings in what Save writes.
    Apply(keys);
    TProgramSettings settings;
    settings.LoadIfPresent();
    settings.SetValue(newTextNoteSetting, keys.NewTextNote.toString(QKeySequence::PortableText));
    settings.SetValue(taskManagerSetting, keys.TaskManager.toString(QKeySequence::PortableText));
    settings.Save();
}

void TProgramShortcuts::Apply(const TShortcutKeys& keys)
{
    // Kept even where the system has no global shortcuts, so Keys still gives the dialog the last
    // choice.
    keys_ = keys;
    if (!GlobalShortcuts().Available())
        return;
    // Collects every refused combination in its native text, so both refusals appear in one
    // message.
    QStringList taken;
    const std::pair<int, QKeySequence> wanted[]
        = {{NewTextNoteId, keys.NewTextNote}, {TaskManagerId, keys.TaskManager}};
    for (const auto& [id, combination] : wanted) {
        if (!GlobalShortcuts().Register(id, combination))
            taken << combination.toString(QKeySequence::NativeText);
    }
    if (!taken.isEmpty())
        ShowMessage(QStringLiteral("Skrótu %1 nie można użyć: zajmuje go inny program albo system go nie obsługuje. "
                                   "Pozostałe skróty działają; inny można wybrać w menu ikony, "
                                   "\u201ESkróty klawiszowe\u201D.")
                        .arg(taken.join(QStringLiteral(", "))),
                    QStringLiteral("Stickora"), TMsgIcon::Information);
}

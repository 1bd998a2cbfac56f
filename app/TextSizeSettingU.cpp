/*
 * Reads and writes the program's text size under one named setting. LoadTextSize applies the
 * stored size, or Normal when the name is missing or unknown. ChooseTextSize applies the new size
 * at once and then saves it. Any failure to read or save is shown as a warning and leaves the size
 * already applied unchanged.
 */
#include "app/TextSizeSettingU.h"

#include "base/ErrorU.h"
#include "system/MessagesU.h"
#include "tasks/ProgramSettingsU.h"

namespace {
const QString settingName = QStringLiteral("RozmiarTekstu");

void ReportFailure(const QString& prefix, const std::exception& error)
{
    ShowMessage(prefix + ErrorText(error), QStringLiteral("Błąd"), TMsgIcon::Warning);
}
}

void LoadTextSize()
{
    try {
        TProgramSettings settings;
        settings.LoadIfPresent();
        TextSizes().Set(TextSizeNamed(settings.Value(settingName)).value_or(TTextSize::Normal));
    } catch (const std::exception& error) {
        ReportFailure(QStringLiteral("Nie udało się odczytać ustawień programu. Komunikat błędu: \r"), error);
    }
}

void ChooseTextSize(TTextSize size)
{
    TextSizes().Set(size);
    // Because the size is set before the save, a failed save still leaves the new size in use for
    // this run.
    try {
        // Read afresh: the file keeps what this copy of the program does not know.
        TProgramSettings settings;
        settings.LoadIfPresent();
        settings.SetValue(settingName, TextSizeName(size));
        settings.Save();
    } catch (const std::exception& error) {
        ReportFailure(QStringLiteral("Nie udało się zapisać ustawień programu. Komunikat błędu: \r"), error);
    }
}

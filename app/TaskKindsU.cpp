#include "app/TaskKindsU.h"

#include "notes/TextNoteU.h"

QHash<QString, TTaskFactory> TaskKinds()
{
    // clang-format off
    return {
        {TTextNote::TypeTag, &TTextNote::CreateFromText},
    };
    // clang-format on
}

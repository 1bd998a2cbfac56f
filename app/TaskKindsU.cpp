#include "app/TaskKindsU.h"

QHash<QString, TTaskFactory> TaskKinds()
{
    // clang-format off
    return {
    };
    // clang-format on
}

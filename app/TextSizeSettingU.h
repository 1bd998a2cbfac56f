#pragma once
// The text size of the notes as the program's settings keep it (the setting "RozmiarTekstu").

#include "windowkit/TextSizeU.h"

// Sets the stored text size; "Normalny" when none is stored or the stored word is unknown. A file that
// cannot be read is reported, and the size stays as it was.
void LoadTextSize();
// Sets the size and stores it; a failed write is reported, and the size holds until the program ends.
void ChooseTextSize(TTextSize size);

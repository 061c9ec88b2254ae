#pragma once

#include "engine/form/FormStore.h"
#include "engine/keys/ChordEngine.h"

// The engine's side of the form: the copy of the steps at the start of a block and
// the length of a step. Audio thread.
namespace tolvane
{
// The steps of `f` become the engine's; the step playing stays when it is still inside.
void takeFormSteps (ChordEngine& e, const FormSteps& f) noexcept;

// Block step 6: copies the store's steps into the engine when its version moved.
void copyFormSteps (const FormStore& store, int32_t& versionSeen, ChordEngine& e) noexcept;

// The bars a step lasts: its own, or the part's play order stretched to 8 bars or more.
int stepBars (const ChordEngine& e, int index) noexcept;
} // namespace tolvane

#pragma once

#include "engine/form/FormText.h"

#include <atomic>
#include <cstdint>

// The form as the message thread hands it to the audio thread: six arrays of one
// atomic word per field, the count, and a version stored after them. The processor
// is this record, so the arrays go by their own names there.
namespace tolvane
{
struct FormStore
{
    std::atomic<int32_t> formKind[kMaxFormSteps] {};
    std::atomic<int32_t> formWayChords[kMaxFormSteps] {};
    std::atomic<int32_t> formBars[kMaxFormSteps] {};
    std::atomic<int32_t> formPlaysOn[kMaxFormSteps] {};
    std::atomic<int32_t> formVariation[kMaxFormSteps] {};
    std::atomic<int32_t> formKeyShift[kMaxFormSteps] {};
    std::atomic<int32_t> formCount { 0 };
    std::atomic<int32_t> formVersion { 0 };
};

// Message thread: the fields, then the count, then a new version.
void storeForm (FormStore& store, const FormSteps& steps) noexcept;

// Audio thread: when the version moved past `versionSeen`, reads the steps (every
// field clamped again, as the words may hold anything), updates `versionSeen` and
// returns true. A read that races a store is put right by the store's version.
bool readForm (const FormStore& store, int32_t& versionSeen, FormSteps& out) noexcept;
} // namespace tolvane

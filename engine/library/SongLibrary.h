#pragma once

#include "engine/library/Choruses.h"
#include "engine/base/Progression.h"
#include "engine/library/StyleGroups.h"

// The song library, compiled from engine/library/*.songs at build time. Song n
// (1..762) is row n - 1. A row whose chords are not written yet has no chords and
// no steps and plays nothing.
namespace tolvane
{
constexpr int kNumSongs = 762;

extern const Progression kProgressions[kNumSongs];

// The chorus that belongs to library song n, row n - 1: a song of the same group and mode.
extern const int32_t kChorusFor[kNumSongs];
} // namespace tolvane

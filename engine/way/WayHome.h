#pragma once

#include "engine/base/PublishedState.h"
#include "engine/harmony/ChordTables.h"

#include <cstdint>

// The way home's reasoning over the engine's state: where the way leads (the goal and
// its chord), the hash every way choice is drawn from, and the plan itself. A base of
// the chord engine, so these are the engine's own operations; the way fields they
// read and write are the engine's. Audio thread, no allocation.
namespace tolvane
{
struct WayHome
{
    // The goal chord as it was when the plan was built, for the window's way chain:
    // a made slot's label is copied, so the slot written later cannot move it.
    ChordItem wayGoalChord { 0, 0, "" };
    // A goal label from memory a later write can change (a made slot) is copied here
    // when the plan is built and published by value; the flag says so.
    char wayGoalText[PublishedLabel::kLength] {};
    bool wayGoalMade = false;

    // The goal chord: degree above the key in force (0..11), quality and label.
    ChordItem cadenceGoal() const noexcept;
    // Changes whenever the goal, its code, the song's end, the bridge colour or the
    // variation in force changes.
    int32_t cadTargetKey() const noexcept;
    // Depends only on the variation in force, the form position, the goal and the salt.
    uint32_t wayHash (int salt) const noexcept;
    // The plan from the chord just played (`degree` above the key in force), or from
    // nothing (-1).
    void buildCadence (int degree) noexcept;

    // What the goal and the plan start from.
    struct Situation
    {
        bool followsForm = false;
        bool atEnd = false;    // the form's last step or an outro (or past the last step)
        int32_t goal = 0;      // 0 home, 1 bridge, 2 chorus, 3 verse, 4 pre-chorus
        int32_t part = -1;     // the part playing now, -1 none
        int32_t nextStep = -1; // the step the goal belongs to, -1 none
    };
    Situation waySituation() const noexcept;

private:
    // The same, from a situation worked out once for the whole plan.
    ChordItem cadenceGoal (const Situation& s) const noexcept;
    uint32_t wayHash (int salt, const Situation& s) const noexcept;
};
} // namespace tolvane

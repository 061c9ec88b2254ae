/*
 * Feeds readHostPosition a play head with chosen values, or none at all, and checks that tempo,
 * quarter-note position and bar come back finite and in range.
 */
#include "engine/frame/HostClock.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolvane;

namespace
{
struct FixedHead : juce::AudioPlayHead
{
    PositionInfo info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
} // namespace

TEST (HostClock, TempoAndPositionsAreTakenIntoRangesTheEngineCanUse)
{
    // Tempo and position both take the same input. Tempo is held to 1 to 1000 and position to plus
    // or minus 1e9, so 2e9 gives 1000 and 1e9. NaN and the infinities give 120 and 0 instead of a
    // limit.
    struct Case { double in, tempo, ppq; };
    const Case cases[] = {
        { 137.5, 137.5, 137.5 }, { 1.0, 1.0, 1.0 }, { 1000.0, 1000.0, 1000.0 },
        { 0.0, 1.0, 0.0 }, { -120.0, 1.0, -120.0 }, { 1e-9, 1.0, 1e-9 }, { 0.999, 1.0, 0.999 },
        { 1000.5, 1000.0, 1000.5 }, { 1e9, 1000.0, 1e9 }, { 2e9, 1000.0, 1e9 }, { -1e300, 1.0, -1e9 },
        { notANumber, 120.0, 0.0 }, { infinity, 120.0, 0.0 }, { -infinity, 120.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.in);
        FixedHead head;
        head.info.setBpm (c.in);
        head.info.setPpqPosition (c.in);
        head.info.setIsPlaying (true);
        const auto p = readHostPosition (&head);
        EXPECT_TRUE (p.known);
        EXPECT_EQ (p.tempo, c.tempo);
        EXPECT_EQ (p.ppq, c.ppq);
        // With no bar information set on the head, a bar counts as four quarter notes.
        EXPECT_EQ (p.bar, c.ppq / 4.0);
    }
}

TEST (HostClock, BarPositionStaysInRangeWhateverTheBarsSay)
{
    FixedHead head;
    head.info.setPpqPosition (8.0);
    for (const double lastBarStart : { -1e300, 1e300, notANumber })
    {
        head.info.setBarCount (std::numeric_limits<juce::int64>::max());
        head.info.setPpqPositionOfLastBarStart (lastBarStart);
        const auto p = readHostPosition (&head);
        // A NaN bar would fail here too, since comparisons with NaN are false.
        EXPECT_GE (p.bar, -kMaxPosition) << lastBarStart;
        EXPECT_LE (p.bar, kMaxPosition) << lastBarStart;
    }

    const auto none = readHostPosition (nullptr);
    EXPECT_FALSE (none.known);
    EXPECT_EQ (none.tempo, 120.0);
}

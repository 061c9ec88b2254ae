// The history arrows, Use, Save, the chips' locks and audition, showing and hiding.
#include "views/ProgressionsPanel.h"

#include "shell/I18n.h"
#include "songlab/LabNames.h"

#include <algorithm>

namespace
{
// The length is tested first so that chords[0] is not read on an empty part. A root of 12 counts
// as the tonic too, since just root % 12 matters.
bool opensOnDominant (const tolvane::GenProg& part) noexcept
{
    if (part.length < 1 || part.chords[0].root % 12 != 0)
        return false;
    const int q = part.chords[0].quality;
    return q == 6 || q == 7 || q == 10 || q == 20 || q == 23;
}
} // namespace

// The clamp makes the arrows stop at the ends: with 5 songs and pos 4, a delta of 1 gives 4 again.
// The locks are dropped even then.
void ProgressionsPanel::step (int delta)
{
    auto& history = processor.history();
    if (history.empty())
        return;
    auto& pos = processor.historyPos();
    pos = std::clamp (pos + delta, 0, (int) history.size() - 1);
    // Locks are stored by chip index alone, so left in place they would hold chords of the newly
    // shown song that nobody chose.
    clearLocks();
    const auto& song = history[(size_t) pos];
    // Box ids are the group plus 1, because a ComboBox keeps id 0 for "nothing selected".
    styleBox.setSelectedId (song.verse.prog.group + 1, juce::dontSendNotification);
    // 2 is minor, 3 a dominant opening, 1 the rest; minor is tested first. make compares the shown
    // song with both boxes, so they have to follow the arrows.
    colourBox.setSelectedId (song.verse.prog.minor ? 2 : opensOnDominant (song.verse) ? 3 : 1, juce::dontSendNotification);
    // Keeps visibilityChanged from replacing this style the next time the panel is shown.
    stylePicked = true;
    updateButtons();
    repaint();
}

// Each retry fetches the current song again, so if the arrows move between attempts, the song then
// on show is the one sent.
void ProgressionsPanel::use (int attempt)
{
    const auto* song = currentSong();
    if (song == nullptr)
        return;
    if (processor.useLab (*song))
    {
        status = tr ("The song is on the keys now: verse C1, pre-chorus C2, chorus C3, bridge C4.");
        repaint();
        return;
    }
    if (attempt < kLastUseAttempt)
    {
        // The panel can be deleted before the delayed call runs; the SafePointer then reads null
        // and the retry ends quietly.
        juce::Component::SafePointer<ProgressionsPanel> self (this);
        callAfter (30, [self, attempt] {
            if (self != nullptr)
                self->use (attempt + 1);
        });
        return;
    }
    // The slots stayed busy: say so, as the verse may already be on the keys alone.
    status = tr ("The keys are still busy - the song is not all on the keys yet. Press Use this song again.");
    repaint();
}

void ProgressionsPanel::save()
{
    const auto* song = currentSong();
    if (song == nullptr || ! askName)
        return;
    juce::Component::SafePointer<ProgressionsPanel> self (this);
    askName (juce::String::fromUTF8 (song->name.c_str()), [self] (juce::String name) {
        if (self == nullptr || name.isEmpty())
            return;
        // The song is looked up again because the answer may come after the history has changed; a
        // pointer kept from before the question could dangle.
        auto* current = self->currentSong();
        if (current == nullptr)
            return;
        if (self->processor.saveLab (*current, name))
        {
            // saveLab keeps the song in the list sorted by name: the copy it kept has the
            // clean name and titles; the history song takes the same.
            const auto clean = tolvane::cleanLabName (name);
            current->name = clean.toStdString();
            current->verse.setTitle (("+ " + clean).toStdString());
            current->chorus.setTitle (("+ " + clean + " chorus").toStdString());
            // use writes its own status when it succeeds at once, so the saved message has to be
            // set after it. If use has to retry, the later attempt's message replaces this one.
            self->use (0);
            self->status = trf ("Saved: + %1 is in the song list now, with the %2 songs.", clean,
                                juce::String (genGroupName (current->verse.prog.group)));
        }
        else
            self->status = tr ("The song could not be saved.");
        self->repaint();
    });
}

void ProgressionsPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto* song = currentSong();
    if (song == nullptr)
        return;
    const float x = e.position.x, y = e.position.y, W = (float) getWidth();
    const float w = chipWidth (W);
    for (int r = 0; r < 4; ++r)
    {
        const auto chips = chipsOf (*song, r);
        const float y0 = rowY (r);
        for (int j = 0; j < (int) chips.size(); ++j)
        {
            const float x0 = chipX (W, j);
            // The lock's corner lies inside the chip, so it is tested before the chip body. With
            // x0 136 and w 100 it covers x from 217 up to 237. Rows 1 and 3 have no locks, so
            // there the same corner plays the chord.
            if ((r == 0 || r == 2) && j < 8 && x >= x0 + w - 19 && x < x0 + w + 1 && y >= y0 - 1 && y < y0 + 19)
            {
                auto& lock = (r == 0 ? verseLocks : chorusLocks)[j];
                lock = ! lock;
                repaint();
                return;
            }
            if (x >= x0 && x < x0 + w && y >= y0 && y < y0 + 33)
            {
                audition (r, j);
                return;
            }
        }
    }
}

// Needs a current song and a chip index within chipsOf for that part; mouseDown has checked both.
void ProgressionsPanel::audition (int part, int chip)
{
    const auto* song = currentSong();
    const auto chips = chipsOf (*song, part);
    const auto& c = chips[(size_t) chip];
    const int key = (int) processor.value (SongLabHost::Value::key);
    const bool modeMinor = processor.value (SongLabHost::Value::mode) > 0.5f;
    const int o = tonicFor (key, modeMinor, song->verse.prog.minor);

    // Chords are stored relative to the song's tonic. With key 0 in major mode and a minor song, o
    // is 9, so root 5 becomes 14 and then 2. A bass of -1 means none and must not be shifted.
    startAudition (((c.root + o) % 12 + 12) % 12, c.quality, c.bass < 0 ? -1 : ((c.bass + o) % 12 + 12) % 12);
    pressedChip = chip;
    pressedPart = part;
    repaint();
}

// A press while one is held needs no release: the audio thread replaces the chord.
void ProgressionsPanel::startAudition (int root, int quality, int bass)
{
    auto words = processor.audition();
    words.root.store (root);
    words.quality.store (quality);
    words.bass.store (bass);
    // The press count goes up last, so a thread that sees the new count finds the chord's three
    // words already stored.
    words.press.fetch_add (1);
    auditionOn = true;
}

void ProgressionsPanel::endAudition()
{
    // The flag lets mouseUp and hiding both end the chord while release is counted once, even
    // after several presses in a row.
    if (! auditionOn)
        return;
    auditionOn = false;
    processor.audition().release.fetch_add (1);
}

void ProgressionsPanel::release()
{
    pressedChip = pressedPart = -1;
    endAudition();
}

void ProgressionsPanel::mouseUp (const juce::MouseEvent&)
{
    // A click on a lock leaves pressedPart at -1, so letting go of it ends nothing.
    if (pressedPart < 0)
        return;
    release();
    repaint();
}

void ProgressionsPanel::visibilityChanged()
{
    if (! isVisible())
    {
        // The panel may be hidden with the mouse still down; without this the chord would stay
        // held.
        release();
        return;
    }
    const int n = (int) processor.value (SongLabHost::Value::progression);
    const auto facts = processor.songFacts (n);
    if (! stylePicked)
    {
        // Group 9 leads to the style value, and so does a song without facts. A value of 4 gives
        // group 4 and id 5; a value of 9 gives group 16 and id 17.
        int group = facts.exists ? facts.group : 9;
        if (group == 9)
        {
            const int sound = (int) processor.value (SongLabHost::Value::style);
            group = sound == 9 ? 16 : sound;
        }
        styleBox.setSelectedId (group + 1, juce::dontSendNotification);
    }
    // Filled only while nothing is selected, so a colour once set survives hiding and showing.
    if (colourBox.getSelectedId() == 0)
    {
        const bool minor = n < 1 || ! facts.exists ? processor.value (SongLabHost::Value::mode) > 0.5f : facts.minor;
        colourBox.setSelectedId (minor ? 2 : processor.verseOnDominant() ? 3 : 1, juce::dontSendNotification);
    }
    updateButtons();
    repaint();
}

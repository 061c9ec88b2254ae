/*
 * Turns the tour's step table into targets and texts and starts the overlay on them. A target is a
 * function, not a stored rectangle: it reads the controls' bounds when the overlay lays out its
 * step, so it follows a resize. Some targets switch the tab before they measure, so running one
 * can change currentTab. An empty rectangle makes the overlay centre its card without a cut-out.
 */
#include "editor/PluginEditor.h"
#include "editor/TourSteps.h"

#include <cmath>

namespace
{
// A rectangle grown on every side; an empty one stays empty (nothing to point at).
juce::Rectangle<int> grown (juce::Rectangle<int> r, int g) { return r.isEmpty() ? r : r.expanded (g); }

bool isWhite (int note)
{
    // % keeps the sign of the dividend, so the added 12 brings negative notes into 0 to 11: -1
    // becomes 11, a white key.
    const int pc = ((note % 12) + 12) % 12;
    return pc != 1 && pc != 3 && pc != 6 && pc != 8 && pc != 10;
}

int whiteKeys (int from, int to) // inclusive; 0 when to < from
{
    int n = 0;
    for (int note = from; note <= to; ++note)
        n += isWhite (note) ? 1 : 0;
    return n;
}
} // namespace

void TolvaneChordsEditor::onTour() { startTour(); }

void TolvaneChordsEditor::switchTab (int tab)
{
    currentTab = tab;
    applyTab();
}

// Measures in equal white-key widths, from the first white key at or above lo to the last one at
// or below hi. With notes 36 to 59 (14 white keys) in a view at x 10 and 140 wide, the range 48 to
// 52 has 7 keys before it and 10 up to its end: x 80, width 30. A lone black key gives width 0.
juce::Rectangle<int> TolvaneChordsEditor::keySpan (juce::Rectangle<int> view, int lowNote, int highNote, int lo, int hi)
{
    const int n = whiteKeys (lowNote, highNote);
    // keyWidth divides by n, so a range without white keys has to leave here.
    if (n <= 0)
        return {};
    const int before = whiteKeys (lowNote, lo - 1);
    const int upTo = whiteKeys (lowNote, hi);
    const double keyWidth = view.getWidth() / (double) n;
    // Nearest, halves to even (the default rounding mode).
    return { view.getX() + (int) std::nearbyint (before * keyWidth), view.getY(),
             (int) std::nearbyint ((upTo - before) * keyWidth), view.getHeight() };
}

// Holds a reference, so the component must outlive the target.
TolvaneChordsEditor::Target TolvaneChordsEditor::componentTarget (juce::Component& component)
{
    return [&component] { return component.getBounds(); };
}

TolvaneChordsEditor::Target TolvaneChordsEditor::keyRangeTarget (int lo, int hi)
{
    return [this, lo, hi]
    { return keySpan (playedRava.getBounds(), playedRava.lowNote, playedRava.highNote, lo, hi); };
}

// getUnion ignores an empty side, so the target still works while one of the two has no size.
TolvaneChordsEditor::Target TolvaneChordsEditor::unionTarget (Target a, Target b)
{
    return [a, b] { return a().getUnion (b()); };
}

TolvaneChordsEditor::Target TolvaneChordsEditor::centreTarget()
{
    return [] { return juce::Rectangle<int>(); };
}

juce::Rectangle<int> TolvaneChordsEditor::motionTarget()
{
    switchTab (1);
    juce::Rectangle<int> r;
    for (auto* c : { static_cast<juce::Component*> (&arpOn), static_cast<juce::Component*> (&swingPresets),
                     static_cast<juce::Component*> (&arpGate) })
        if (! c->getBounds().isEmpty())
            r = r.getUnion (c->getBounds());
    return grown (r, 4);
}

juce::Rectangle<int> TolvaneChordsEditor::formTarget()
{
    switchTab (2);
    return formStrip.getBounds();
}

juce::Rectangle<int> TolvaneChordsEditor::songLabTarget()
{
    switchTab (6);
    return songLab.getBounds();
}

// Points at the tab itself and leaves the current tab alone; the row's position is added because
// tabBounds counts from the row's own corner.
juce::Rectangle<int> TolvaneChordsEditor::recordTabTarget() { return tabs.tabBounds (3) + tabs.getPosition(); }

juce::Rectangle<int> TolvaneChordsEditor::takesTarget()
{
    switchTab (3);
    return grown (takesButton.getBounds(), 4);
}

juce::Rectangle<int> TolvaneChordsEditor::journeyScaleTarget()
{
    switchTab (0);
    return grown (journeyToggle.getBounds().getUnion (scaleToggle.getBounds()), 4);
}

juce::Rectangle<int> TolvaneChordsEditor::thruTarget() { return grown (thruButton.getBounds(), 6); }

juce::Rectangle<int> TolvaneChordsEditor::settingsTabTarget() { return tabs.tabBounds (4) + tabs.getPosition(); }

void TolvaneChordsEditor::startTour()
{
    using tolvane::tour::Aim;
    currentTab = 0;
    journeyShown = false;
    applyTab();

    // A target that first shows the PLAY tab.
    auto onPlay = [this] (Target t) -> Target { return [this, t] { switchTab (0); return t(); }; };
    // The targets made here stay in tour.steps after this function returns, so none of them may
    // refer to a local; aim itself can, as it is used only below.
    auto aim = [&] (const tolvane::tour::StepText& s) -> Target
    {
        switch (s.aim)
        {
            case Aim::none: return centreTarget();
            case Aim::keys: return keyRangeTarget (s.lo, s.hi);
            case Aim::keyswitches: return unionTarget (keyRangeTarget (s.lo, s.hi), componentTarget (keyswitchDisplay));
            case Aim::styleBox: return onPlay (componentTarget (styleBox.combo));
            case Aim::keyAndMode: return onPlay (unionTarget (componentTarget (keyBox.combo), componentTarget (modeBox.combo)));
            case Aim::tips: return componentTarget (tips);
            case Aim::motion: return [this] { return motionTarget(); };
            case Aim::form: return [this] { return formTarget(); };
            case Aim::songLab: return [this] { return songLabTarget(); };
            case Aim::feel: return onPlay (unionTarget (componentTarget (timingBox.label), componentTarget (runSync)));
            case Aim::runs: return onPlay (unionTarget (componentTarget (runsLabel), componentTarget (runSync)));
            case Aim::journey: return onPlay (unionTarget (componentTarget (journeyToggle), componentTarget (journey)));
            case Aim::wheelPedal: return unionTarget (componentTarget (modWheel), componentTarget (pedal));
            case Aim::sent: return componentTarget (sentRava);
            case Aim::recordTab: return [this] { return recordTabTarget(); };
            case Aim::takes: return [this] { return takesTarget(); };
            case Aim::journeyScale: return [this] { return journeyScaleTarget(); };
            case Aim::thru: return [this] { return thruTarget(); };
            case Aim::settingsTab: return [this] { return settingsTabTarget(); };
            case Aim::language: return componentTarget (languageButton);
            case Aim::tourButton: return componentTarget (tourButton);
        }
        return centreTarget();
    };

    std::vector<HelpTour::Step> steps;
    steps.reserve ((size_t) tolvane::tour::stepCount);
    for (int i = 0; i < tolvane::tour::stepCount; ++i)
    {
        const auto& s = tolvane::tour::steps[i];
        // Before anything was played the TRY NEXT line is empty: its step says what will show there.
        const bool notYet = s.aim == Aim::tips && tips.getText().trim().isEmpty();
        // The texts and notYet are settled once, at the start of the tour, while the targets run
        // later, at each layout.
        steps.push_back ({ aim (s), tr (s.title), tr (notYet ? tolvane::tour::tipsNotYetText : s.text) });
    }

    tour.setBounds (0, 0, getWidth(), getHeight());
    tour.steps = std::move (steps);
    tour.index = 0;
    tour.setVisible (true);
    tour.toFront (true);
    tour.grabKeyboardFocus();
    // Setting the bounds of a hidden overlay lays nothing out, and showing it does not call
    // resized(), so the first step is placed here, once steps and index are ready.
    tour.layoutCard();
    tour.repaint();
}

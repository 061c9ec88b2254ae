// Painting each small view of the window once at its usual size, in microseconds (a view
// repaints up to 30 times a second). Read beside idleBlock of the same run:
//   build/bench/zevo_bench --benchmark_filter='views|idleBlock'
#include "views/AboutPanel.h"
#include "views/KeyswitchDisplay.h"
#include "views/LanguageButton.h"
#include "views/LedToggle.h"
#include "views/LibraryLink.h"
#include "views/ModWheelView.h"
#include "views/NoteOverlay.h"
#include "views/PedalView.h"
#include "views/RomanBox.h"
#include "views/RunLamps.h"
#include "views/SegmentedChoice.h"
#include "views/StepArrow.h"
#include "views/SubtleTabs.h"
#include "views/SwingLetters.h"
#include "views/TipsLabel.h"
#include "views/WayHomeView.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"
#include "shell/Resources.h"
#include "shell/ZevoLookAndFeel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Holds one of each view, filled with sample content. The member order matters: members are
// destroyed in reverse, so JUCE, the look and the processor outlive the views that use them.
struct Scene
{
    juce::ScopedJuceInitialiser_GUI juce;
    ZevoLookAndFeel look;
    TolvaneChordsProcessor processor;
    std::vector<std::unique_ptr<juce::Component>> views;
    std::vector<juce::String> names;

    // Sizes a view, gives it the look and stores it with its name at the same index in both
    // vectors. The returned reference stays good after the move, because only the pointer moves
    // and the view stays where it is on the heap. It keeps the concrete type, so the caller can
    // set that view's own fields.
    template <typename View> View& add (const char* name, int w, int h, std::unique_ptr<View> view)
    {
        auto& v = *view;
        v.setSize (w, h);
        v.setLookAndFeel (&look);
        names.push_back (name);
        views.push_back (std::move (view));
        return v;
    }

    // The order of the add calls is the benchmark's argument: tabs is 0, led is 1 and tipsLabel is
    // 15. A view added here needs the range at the end of the file widened too, or it is not
    // timed.
    Scene()
    {
        zevo::fonts::installDefaultLook();
        auto& tabs = add ("tabs", 900, 30, std::make_unique<SubtleTabs>());
        for (auto* t : { "PLAY", "MOTION", "FORM", "RECORD", "SETTINGS", "ABOUT", "SONG LAB" })
            tabs.tabs.add (t);
        // Names each of the seven tab indexes once, so it has to change together with the list
        // above.
        tabs.order = { 0, 1, 2, 6, 3, 4, 5 };
        tabs.markedTab = 3;
        auto& led = add ("led", 90, 21, std::make_unique<LedToggle> ("Sync"));
        led.setToggleState (true, juce::dontSendNotification);
        add ("about", 600, 110, std::make_unique<AboutPanel>()).version = "Version 1.0.30";
        auto& note = add ("noteOverlay", 940, 813, std::make_unique<NoteOverlay>());
        note.title = "MELODY: the notes for your melody";
        note.body = "The bright keys are the notes of the chord: they always fit.\n\nThe others are the key's notes between them.";
        add ("libraryLink", 600, 16, std::make_unique<LibraryLink>()).text = "765 progressions";
        add ("romanBox", 86, 30, std::make_unique<RomanBox>()).text = "ii7";
        auto& ks = add ("keyswitch", 330, 28, std::make_unique<KeyswitchDisplay>());
        ks.action = "Bass: both octaves";
        ks.detail = "D0";
        ks.freshUntil = 1;
        add ("pedal", 66, 54, std::make_unique<PedalView>()).down = true;
        add ("modWheel", 66, 131, std::make_unique<ModWheelView>()).value = 80;
        add ("runLamps", 92, 28, std::make_unique<RunLamps>()).lit = 1;
        auto& way = add ("wayHome", 600, 44, std::make_unique<WayHomeView>());
        way.steps = { { "Dm7", "ii7" }, { "G7sus4", "V7sus4" }, { "G7", "V7" }, { "Cmaj7", "Imaj7" } };
        way.currentStep = 1;
        way.ending = "Plagal";
        // The view is handed a reference to a parameter the processor owns, so the id must exist.
        add ("segmented", 280, 40, std::make_unique<SegmentedChoice> (*processor.apvts.getParameter ("velFeel"),
                                                                       juce::StringArray { "Even", "Natural", "Lively" }))
            .dotStyle = true;
        add ("swingLetters", 150, 24, std::make_unique<SwingLetters>()).value = 58.0f;
        add ("languageButton", 30, 30, std::make_unique<LanguageButton>());
        add ("stepArrow", 20, 24, std::make_unique<StepArrow> (1));
        add ("tipsLabel", 600, 22, std::make_unique<TipsLabel>()).setText ("TRY NEXT   Dm7  G7  Cmaj7", juce::dontSendNotification);
    }
    ~Scene()
    {
        // JUCE expects no component to still use a look when that look is destroyed, so the views
        // let go of it first.
        for (auto& v : views)
            v->setLookAndFeel (nullptr);
        views.clear();
    }
};

// Each case builds the whole Scene but paints a single view, picked by the argument; the label
// puts its name in the results.
void views (benchmark::State& state)
{
    Scene s; // JUCE up for this case only, as the look's first-make timings expect
    auto& view = *s.views[(size_t) state.range (0)];
    state.SetLabel (s.names[(size_t) state.range (0)].toStdString());
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    {
        // The inner scope ends this Graphics before the timed loop makes its own on the same
        // image.
        juce::Graphics warm (image); // the first paint makes the typefaces and decodes the strip
        view.paintEntireComponent (warm, true);
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        // Unlike a direct call to paint, this also draws child components; true means the view's
        // own alpha is ignored.
        view.paintEntireComponent (g, true);
        // Makes the compiler treat the pixels as read, so the drawing cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
}
} // namespace

// Both ends are included: 0 to 15 covers the sixteen views added in Scene, and a higher number
// would index past the vector.
BENCHMARK (views)->DenseRange (0, 15)->Unit (benchmark::kMicrosecond);

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

// JOURNEY: the last chords played, from the left, as points of a curve whose height
// says how far each chord is from home, with a word for the last step. It also holds
// the eased state of the sun and sky that the main window draws around it
// (paintSun, paintSky). Message thread only; the timer runs only while the sun moves.
class JourneyView : public juce::Component,
                    public juce::SettableTooltipClient,
                    private juce::Timer
{
public:
    static constexpr int maxPoints = 32;
    static constexpr int tickMs = 41;
    // The top of the glow the sky lays over the PLAY panel (window coordinates): nothing
    // of the sun and sky is drawn above it.
    static constexpr int skyTop = 77;

    JourneyView();
    ~JourneyView() override;

    // The chord just played: its root `key` semitones above the home key (any integer),
    // its quality index, the mode in force and the colour of its part.
    void push (int key, int quality, bool minor, juce::Colour colour);
    // Empties the trail and the word; the sun fades out from where it stands.
    void clear();
    // The "Sun and sky" setting: off stops the animation and snaps to the targets.
    void setSunOn (bool on);

    // The sun, drawn by the main window as the last step of its paint: `bounds` is this
    // view's bounds in window coordinates, `activity` the window's level 0..1.
    void paintSun (juce::Graphics& g, juce::Rectangle<float> bounds, float activity) const;
    // The sky over and behind the PLAY panel (window coordinates), after the panel's
    // glass and before its edge. Reads the targets, so it changes at once with a chord.
    // Without `withTint` the caller has laid the tint over the panel already (skyTint).
    void paintSky (juce::Graphics& g, juce::Rectangle<float> panel, float activity, bool withTint = true) const;
    // The tint paintSky lays over the panel's top: its gradient and the rectangle it
    // fills; none while the sky does not show.
    struct SkyTint
    {
        juce::ColourGradient gradient;
        juce::Rectangle<float> area;
    };
    std::optional<SkyTint> skyTint (juce::Rectangle<float> panel, float activity) const;

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;

    // One step of the 41 ms animation; the timer calls it. Public as the tests' seam.
    void tick();
    // Every eased value within its tolerance of its target.
    bool settled() const noexcept;
    bool animating() const noexcept { return isTimerRunning(); }
    // What the parent repaints around the view (its coordinates; empty without a parent):
    // with a sunArea, the view and that area; else the view and a margin around it.
    juce::Rectangle<int> areaAround (bool withSunArea) const;
    // Where the sun draws now, in the parent's coordinates within sunArea: around its
    // disc, along the horizon and along its flares. Empty while it cannot show.
    juce::RectangleList<int> sunExtent() const;

    // The sun's terms from the eased state, for a view at `bounds` (window coordinates).
    struct SunShape
    {
        juce::Point<float> C;
        float yb = 0, n = 0, k = 0, F = 1, S = 0, L = 0;
    };
    SunShape sunShape (juce::Rectangle<float> bounds) const noexcept;

    // The rules, pure: a headless caller gets the same answers as the view.
    // Distance from home by the semitone of the root above the home key.
    static const float major[12];
    static const float minor[12];
    static bool isDominant (int quality) noexcept;
    static bool isOpen (int quality) noexcept;
    // 0 exactly for home, else 0.05 .. 1.
    static float distance (int key, int quality, bool minor) noexcept;
    // The English key of the word for a step from `previous` (< 0: none) to `now`.
    static const char* word (float now, float previous, int quality) noexcept;
    // The share of the remaining way one tick covers, from the time between the last two pushes.
    static float easeFor (double lastPushMs, double nowMs) noexcept;
    // Deep red-orange at home, pale yellow far away.
    static juce::Colour sunColourFor (float distanceFromHome) noexcept;

    // The view's plot, shared by paint and paintSun; no width, height or span below 0.
    struct Layout
    {
        float t = 0, W = 0, H = 0, leftW = 0, x0 = 0, pw = 0, yb = 0, span = 0;
        juce::Point<float> point (int index, float value) const noexcept
        {
            return { x0 + (float) index * pw / 31.0f, yb - value * span };
        }
    };
    static Layout layout (float width, float height) noexcept;

    // The easing's clock in milliseconds (the high-resolution counter); tests replace it.
    std::function<double()> clock;

    float values[maxPoints] {};
    juce::Colour colours[maxPoints];
    int count = 0;
    juce::String caption;
    juce::Point<float> dotPos;
    float glow = 0.0f;
    juce::Point<float> dotTarget;
    float glowTarget = 0.0f;
    bool sunOn = true;
    juce::Colour sunColour { 0xffe8a040 };
    juce::Colour sunTarget { 0xffe8a040 };
    float landFlash = 0.0f;
    float ease = 0.106f;
    double lastPushMs = 0.0;
    juce::Rectangle<int> sunArea; // written by the main window's layout
    // The panel the window clips the sun to (written by its layout): a step of the sun
    // repaints nothing outside it.
    juce::Rectangle<int> sunPanel;
    // Where the sun stood at the last repaint: a step repaints that and where it stands now.
    juce::RectangleList<int> sunShown;

private:
    // The glow over the panel's top edge as last drawn, and what it was drawn for.
    struct SkyGlow
    {
        juce::Image image;
        juce::Rectangle<int> band;
        juce::Rectangle<float> panel;
        juce::Colour sky;
        float strength = 0.0f;
        // For the band and panel: each pixel's entry of the glow's colour table and its
        // coverage, as the renderer's fill works them out, so a new strength or sky
        // colour is laid by looking them up. Used once a fill and a lookup gave the same
        // pixels; empty while they have not.
        std::vector<juce::uint16> entry;
        std::vector<juce::uint8> cover;
        bool mapped = false;
    };
    mutable SkyGlow skyGlowCache;
    // The map of the glow for its band, checked against the fill (mapped says it held).
    static void mapGlow (SkyGlow& cache, const juce::ColourGradient& gradient, const juce::AffineTransform& shape,
                         const std::function<void (juce::Image&)>& fillWhite);
    // The glow laid from the map with the gradient's colours.
    static void layGlow (SkyGlow& cache, const juce::ColourGradient& gradient, const juce::AffineTransform& shape);
    // The trail's stroke as last outlined, for the trail and the pixel scale it was made for.
    struct TrailStroke
    {
        juce::Path trail, outline;
        float scale = 0.0f;
    };
    TrailStroke trailStroke;

    void timerCallback() override;
    // Starts the animation unless the view is hidden: it moves nothing nobody sees,
    // and visibilityChanged starts it again when the view shows.
    void animate();
    void snapToTargets() noexcept;
    // The parent's area around the view, with sunArea for pushes, clears and the setting.
    void repaintAround (bool withSunArea);
    // One step of the animation: only the sun's own areas, before and after.
    void repaintSun();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JourneyView)
};

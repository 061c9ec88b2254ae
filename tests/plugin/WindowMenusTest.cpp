// The language menu, the melody tip and the Song Lab name prompt, on the live window.
#include "editor/PluginEditor.h"
#include "platform/SettingsFile.h"
#include "platform/UserFolders.h"
#include "processor/ParameterIds.h"
#include "shell/Settings.h"
#include "shell/ZevoShell.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"

#include <algorithm>

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using Window = TolvaneChordsEditor;

// The system language for one test.
struct SystemLanguage
{
    // The lambda keeps the bare pointer and builds a String from it whenever it is called, so the
    // text must outlive this object; a string literal does.
    explicit SystemLanguage (const char* code) { zevo::i18n::setSystemLanguageSource ([code] { return juce::String (code); }); }
    // Clearing the source here also covers a test that a failed ASSERT ends early, so its language
    // does not leak into the next one.
    ~SystemLanguage() { zevo::i18n::setSystemLanguageSource (nullptr); }
};

// As the file on disk holds it (the next process would read this).
int savedLanguage()
{
    // Read afresh from disk and not through zevoSettings(), so a value that was set but not saved
    // does not pass. -1 means no entry at all, distinct from a stored 0.
    juce::StringPairArray values;
    tolvane::readSettingsFile (tolvane::settingsFile(), values);
    return values.containsKey ("language") ? values["language"].getIntValue() : -1;
}

// The file outlives the test, so a test that depends on the stored language sets it first.
void setLanguageSetting (int n)
{
    zevoSettings().setValue ("language", n);
    zevoSettings().save();
}

// Calls the component directly, so no keyboard focus is needed. Pumping may delete the component,
// as it does with the name prompt, so c is not touched afterwards.
void pressKey (juce::Component& c, int key) { c.keyPressed (juce::KeyPress (key)); pumpMessages (20); }
} // namespace

TEST (LanguageMenu, SixRowsTheLanguageInForceTicked)
{
    SystemLanguage german ("de_DE.UTF-8");
    setLanguageSetting (0);
    // Setting 0 defers to the system language: "de_DE.UTF-8" resolves to 2. The fake system
    // language therefore has to be in place before this line.
    TranslationScope shown (zevo::i18n::resolve (0), nullptr);
    ASSERT_EQ (zevo::i18n::current(), 2);
    TolvaneChordsProcessor p;
    Window w (p);
    auto menu = w.buildLanguageMenu();
    std::vector<std::pair<juce::String, int>> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        // The setting is 0 but row 2 is ticked: the tick follows the language in force, not the
        // stored number.
        EXPECT_EQ (item.isTicked, item.itemID == 2) << item.text;
        rows.emplace_back (item.text, item.itemID);
    }
    // Order counts in this comparison. Deutsch (2) stands before English (1), so the item ID
    // identifies a language and the row's position does not.
    const std::vector<std::pair<juce::String, int>> expected = {
        { "Deutsch", 2 }, { "English", 1 }, { juce::String::fromUTF8 ("Français"), 3 },
        { juce::String::fromUTF8 ("日本語"), 4 }, { juce::String::fromUTF8 ("Español"), 5 },
        { juce::String::fromUTF8 ("한국어"), 6 },
    };
    EXPECT_EQ (rows, expected);
}

TEST (LanguageMenu, AChoiceIsSavedAndRebuildsOnlyWhenTheLanguageShownChanges)
{
    SystemLanguage german ("de");
    setLanguageSetting (0);
    TranslationScope shown (2, nullptr);
    TolvaneChordsProcessor p;
    Window w (p);
    int rebuilds = 0;
    // Counting in place of rebuilding keeps the same window, with German in force, through all the
    // rows below.
    w.onRebuild = [&rebuilds] { ++rebuilds; };

    // Both expectations are running states after the row, not changes made by it. The last row
    // moves the saved value from 4 back to 2 while the count stays at 2, because 2 is what the
    // window shows.
    struct Row { int result; int saved; int rebuilds; };
    const Row rows[] = {
        { 0, 0, 0 },  // dismissed: nothing written
        { 2, 2, 0 },  // Deutsch while German shows
        { 1, 1, 1 },  // English: the window is rebuilt
        { 4, 4, 2 },
        { 2, 2, 2 },  // the language in force is still German until the rebuild
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.result);
        // No menu was opened here, so the flag is raised by hand to show that every result clears
        // it, a dismissal included.
        w.languageButton.menuOpen = true;
        w.onLanguageChosen (row.result);
        EXPECT_FALSE (w.languageButton.menuOpen);
        EXPECT_EQ (savedLanguage(), row.saved); // on disk at once
        EXPECT_EQ (rebuilds, row.rebuilds);
    }

    // Without a rebuild callback the choice is still saved.
    w.onRebuild = nullptr;
    w.onLanguageChosen (5);
    EXPECT_EQ (savedLanguage(), 5);
}

TEST (LanguageMenu, TheGlobeShowsOpenUntilTheMenuClosesAndALateAnswerIsIgnored)
{
    setLanguageSetting (1);
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    auto w = std::make_unique<Window> (p);
    // The click returns with the menu still open; its result arrives later through the message
    // loop, which is why pumping follows the dismissal below.
    w->languageButton.onClick();
    EXPECT_TRUE (w->languageButton.menuOpen);
    EXPECT_EQ (w->languageButton.frame() & 1, 1);
    pumpMessages (50);
    EXPECT_TRUE (w->languageButton.menuOpen);
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (50);
    EXPECT_FALSE (w->languageButton.menuOpen);
    EXPECT_EQ (savedLanguage(), 1);

    // The window closed while its menu was open: the result writes nothing.
    auto handler = Window::languageMenuHandler (w.get());
    w.reset();
    // The handler was made from a live window and runs after that window is gone, so it has to
    // notice the deletion itself. Had it gone ahead, the file would now hold 3 and not 1.
    handler (3);
    EXPECT_EQ (savedLanguage(), 1);
}

TEST (LanguageMenu, ChoosingALanguageRebuildsTheWindowInItOnItsTab)
{
    SystemLanguage german ("de");
    setLanguageSetting (0);
    TolvaneChordsProcessor p;
    // Created through the processor so that the shell is there to carry out the rebuild; a bare
    // Window would have no one to replace it.
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* shell = dynamic_cast<ZevoShell*> (editor.get());
    ASSERT_NE (shell, nullptr);
    EXPECT_EQ (zevo::i18n::current(), 2);
    // A SafePointer turns null when its component is deleted, so the test can see the old window
    // go without touching freed memory.
    juce::Component::SafePointer<Window> first (shell->mainWindow());
    first->onTabChange (4);
    first->onLanguageChosen (1);
    EXPECT_NE (first.getComponent(), nullptr); // not inside its own callback
    pumpMessages (50);
    EXPECT_EQ (first.getComponent(), nullptr);
    ASSERT_NE (shell->mainWindow(), nullptr);
    EXPECT_EQ (zevo::i18n::current(), 1);
    EXPECT_EQ (shell->mainWindow()->currentTab, 4);
    // JUCE expects the processor to hear of the editor's end before the editor is destroyed.
    p.editorBeingDeleted (editor.get());
    editor.reset();
    // No scope object guards the language in this test, so the number in force and the installed
    // texts are both put back by hand.
    zevo::i18n::current() = 1;
    zevo::i18n::install (1);
}

TEST (MelodyTip, ShownUntilDontShowAgainWritesTheMarker)
{
    LanguageScope english (1);
    const auto marker = Window::melodyTipMarker();
    // Recursive, because the marker's path may hold a folder as well as a file; a path with
    // nothing there is fine too.
    marker.deleteRecursively();
    TolvaneChordsProcessor p;
    Window w (p);
    setPlain (p, pid::melodyMode, 0.0f);

    // triggerClick only posts the click, so the mode and the overlay change during the pump that
    // follows.
    w.melodyButton.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (plainValue (p, pid::melodyMode), 1.0f);
    ASSERT_TRUE (w.noteOverlay.isVisible());
    EXPECT_EQ (w.noteOverlay.getBounds(), w.getLocalBounds());
    EXPECT_EQ (w.noteOverlay.title, "MELODY: the notes for your melody");
    EXPECT_TRUE (w.noteOverlay.body.contains ("\n\n1. Drag the take's MIDI"));
    EXPECT_EQ (w.noteOverlay.firstButton.getButtonText(), "Got it");
    EXPECT_EQ (w.noteOverlay.secondButton.getButtonText(), "Don't show again");

    // Got it: closed for now, back at the next switch to MELODY.
    w.noteOverlay.firstButton.triggerClick();
    pumpMessages (5);
    EXPECT_FALSE (w.noteOverlay.isVisible());
    EXPECT_FALSE (marker.exists());
    w.onChordsMode();
    w.onMelodyMode();
    EXPECT_TRUE (w.noteOverlay.isVisible());

    // Don't show again: the marker holds "1"; the next click only switches the mode.
    w.noteOverlay.secondButton.triggerClick();
    pumpMessages (5);
    EXPECT_FALSE (w.noteOverlay.isVisible());
    ASSERT_TRUE (marker.existsAsFile());
    juce::MemoryBlock bytes;
    marker.loadFileAsData (bytes);
    EXPECT_EQ (bytes.toString(), "1");
    // This needs the marker to be the sole file in its folder: a leftover from the write would
    // make the count 2, and so would any other file kept there.
    EXPECT_EQ (marker.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1); // no temp left
    // Back to chords first, so that the 1 read below can only come from this switch.
    setPlain (p, pid::melodyMode, 0.0f);
    w.onMelodyMode();
    EXPECT_EQ (plainValue (p, pid::melodyMode), 1.0f);
    EXPECT_FALSE (w.noteOverlay.isVisible());
    marker.deleteFile();
}

TEST (MelodyTip, OnlyAFileCountsAsTheMarker)
{
    const auto marker = Window::melodyTipMarker();
    TolvaneChordsProcessor p;
    Window w (p);
    struct Row { const char* what; std::function<void()> make; bool shows; };
    const Row rows[] = {
        { "a folder of that name", [&] { marker.createDirectory(); marker.getChildFile ("x").create(); }, true },
        { "a file of any content", [&] { marker.replaceWithText ("not one"); }, false },
        { "an empty file", [&] { marker.create(); }, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Each row starts from nothing; the first leaves a folder with a file in it, which a plain
        // delete would not remove.
        marker.deleteRecursively();
        row.make();
        // Hidden by hand, or the tip that the first row opens would still be visible in the
        // second, which expects none.
        w.noteOverlay.setVisible (false);
        w.onMelodyMode();
        EXPECT_EQ (w.noteOverlay.isVisible(), row.shows);
    }
    // Don't show again over a folder: the write fails quietly and the tip shows again.
    marker.deleteRecursively();
    marker.createDirectory();
    // The file inside keeps the folder from being removed by a plain delete, so the marker cannot
    // take its place.
    marker.getChildFile ("x").create();
    w.noteOverlay.setVisible (false);
    w.onMelodyMode();
    w.onMelodyTipClosed (true);
    EXPECT_FALSE (w.noteOverlay.isVisible());
    EXPECT_TRUE (marker.isDirectory());
    w.onMelodyMode();
    EXPECT_TRUE (w.noteOverlay.isVisible());
    marker.deleteRecursively();
}

TEST (LabNamePrompt, ReturnSavesTheTrimmedNameAndEscapeOrBlankDoNothing)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    Window w (p);
    juce::StringArray answers;
    auto answer = [&answers] (const juce::String& name) { answers.add (name); };

    // A null typed leaves the proposed text alone; a null answered means the callback must not run
    // at all. An empty answer would still add an entry and fail the comparison.
    struct Row { const char* typed; int key; const char* answered; };
    const Row rows[] = {
        { nullptr, juce::KeyPress::returnKey, "Suggested" },     // the proposal as it stands
        { "  My song \t", juce::KeyPress::returnKey, "My song" },
        { "My song", juce::KeyPress::escapeKey, nullptr },
        { "   ", juce::KeyPress::returnKey, nullptr },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed != nullptr ? row.typed : "(suggested)");
        answers.clear();
        w.songLab.askName ("Suggested", answer); // through the panel's seam
        ASSERT_NE (w.nameDialog, nullptr);
        // Good only until the key press: the window drops the dialog then, so the later checks go
        // through nameDialog.
        auto* prompt = w.nameDialog.get();
        EXPECT_EQ (prompt->getName(), "Save as + song");
        EXPECT_EQ (prompt->getTextEditorContents ("name"), "Suggested");
        EXPECT_TRUE (prompt->isCurrentlyModal());
        if (row.typed != nullptr)
            prompt->getTextEditor ("name")->setText (row.typed);
        pressKey (*prompt, row.key);
        EXPECT_EQ (w.nameDialog, nullptr);
        // Comparing the whole list also catches an answer given twice.
        EXPECT_EQ (answers, row.answered != nullptr ? juce::StringArray (row.answered) : juce::StringArray());
    }
}

TEST (LabNamePrompt, AReplacedPromptsLateCompletionLeavesTheNewOne)
{
    TolvaneChordsProcessor p;
    Window w (p);
    juce::StringArray answers;
    w.askLabSongName ("first", [&answers] (const juce::String& s) { answers.add ("first:" + s); });
    w.askLabSongName ("second", [&answers] (const juce::String& s) { answers.add ("second:" + s); });
    // If that completion cleared nameDialog without checking which prompt it belonged to, the
    // second prompt would vanish here.
    pumpMessages (50); // the first prompt's completion arrives now
    ASSERT_NE (w.nameDialog, nullptr);
    EXPECT_EQ (w.nameDialog->getTextEditorContents ("name"), "second");
    EXPECT_TRUE (answers.isEmpty());
    pressKey (*w.nameDialog, juce::KeyPress::returnKey);
    // The part before the colon tells which callback ran, the part after it is the proposal
    // accepted unchanged.
    EXPECT_EQ (answers, juce::StringArray ("second:second"));
}

TEST (LabNamePrompt, ClosingTheWindowWhileItAsksAnswersNothing)
{
    TolvaneChordsProcessor p;
    bool answered = false;
    {
        Window w (p);
        w.askLabSongName ("x", [&answered] (const juce::String&) { answered = true; });
        // The modal result is delivered through the message loop, so the window is destroyed at
        // the closing brace with the completion still waiting. The pump below then delivers it.
        w.nameDialog->exitModalState (1);
    }
    pumpMessages (50);
    EXPECT_FALSE (answered);
}

TEST (LabNamePrompt, ThePanelsSaveAsksThroughTheWindowAndStoresTheSong)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    Window w (p);
    w.onTabChange (6);
    // Synchronous notification lets the panel react to both choices before make() runs.
    w.songLab.styleBox.setSelectedId (5, juce::sendNotificationSync);
    w.songLab.colourBox.setSelectedId (1, juce::sendNotificationSync);
    w.songLab.make (15);
    // Other songs may already be stored, so the checks compare with this count and not with fixed
    // numbers.
    const auto before = p.labSongs.size();
    w.songLab.save();
    ASSERT_NE (w.nameDialog, nullptr);
    w.nameDialog->getTextEditor ("name")->setText ("  Window song  ");
    pressKey (*w.nameDialog, juce::KeyPress::returnKey);
    EXPECT_EQ (w.nameDialog, nullptr);
    ASSERT_EQ (p.labSongs.size(), before + 1);
    // Found by its trimmed name anywhere in the list, so the place where a new song is inserted is
    // left open.
    EXPECT_TRUE (std::any_of (p.labSongs.begin(), p.labSongs.end(),
                              [] (const tolvane::LabSong& s) { return s.name == "Window song"; }));
    // The Song Lab file is shared by the whole run: take the song out again.
    p.labSongs.erase (std::remove_if (p.labSongs.begin(), p.labSongs.end(),
                                      [] (const tolvane::LabSong& s) { return s.name == "Window song"; }),
                      p.labSongs.end());
    // Erasing changes only this processor's list; writing it out is what removes the song from the
    // file. The fresh processor below loads that file and confirms the count.
    EXPECT_TRUE (p.writeLab());
    EXPECT_EQ (TolvaneChordsProcessor().labSongs.size(), before);
}

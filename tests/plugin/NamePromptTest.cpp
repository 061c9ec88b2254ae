// The song name prompts as a player meets them under a bare X server: the field takes the
// keyboard the moment the prompt opens, and a name typed in any script shows in its own
// characters in the field, on the song button and in the song menu, in every language.
#include "tests/plugin/GlyphCheck.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/SongMenuSupport.h"
#include "tests/support/XDisplay.h"

#include <iostream>

using namespace zevo::test;

namespace
{
// Keys typed as the peer hands them on: to the component that has the keyboard focus.
void typeInto (juce::Component& window, const juce::String& text)
{
    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
        window.getPeer()->handleKeyPress (juce::KeyPress ((int) *t, {}, *t));
}
} // namespace

TEST (NamePrompt, TakesTheKeyboardWhenItOpens)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    SongMenuRig rig;
    auto& w = *rig.w;
    for (const bool lab : { false, true })
    {
        SCOPED_TRACE (lab ? "Song Lab" : "song");
        bool answered = false;
        if (lab)
            w.askLabSongName ({}, [&answered] (juce::String name) { answered = name == "Tuesday"; });
        else
            w.askSongName (tr ("Save song"), {}, false);
        ASSERT_NE (w.nameDialog, nullptr);
        pumpMessages (400);
        auto* field = w.nameDialog->getTextEditor ("name");
        ASSERT_NE (field, nullptr);
        EXPECT_TRUE (field->hasKeyboardFocus (false)) << "no click needed before typing";
        typeInto (*w.nameDialog, "Tuesday");
        EXPECT_EQ (field->getText(), "Tuesday");
        w.nameDialog->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        pumpMessages (100);
        EXPECT_EQ (w.nameDialog, nullptr);
        if (lab)
            EXPECT_TRUE (answered);
        else
            EXPECT_TRUE (rig.folder.getChildFile ("Tuesday.zevosong").existsAsFile());
    }
}

TEST (NamePrompt, NamesInEveryScriptShowTheirOwnCharactersInEveryLanguage)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    for (int language = 1; language <= 6; ++language)
    {
        SCOPED_TRACE (language);
        LanguageScope scope (language);
        SongMenuRig rig;
        auto& w = *rig.w;
        for (const auto& name : typedNames())
        {
            SCOPED_TRACE (name);
            w.askSongName (tr ("Save song"), {}, false);
            ASSERT_NE (w.nameDialog, nullptr);
            pumpMessages (200);
            auto* field = w.nameDialog->getTextEditor ("name");
            ASSERT_TRUE (field->hasKeyboardFocus (false));
            typeInto (*w.nameDialog, name);
            EXPECT_EQ (field->getText(), name);
            EXPECT_TRUE (missingGlyphs (field->getFont(), name).isEmpty()) << "the field: " << missingGlyphs (field->getFont(), name);
            if (language == 1 && name == typedNames()[0])
                std::cout << "[ picture  ] "
                          << writePng (w.nameDialog->createComponentSnapshot (w.nameDialog->getLocalBounds()), "name-prompt-scripts.png")
                                 .getFullPathName()
                          << std::endl;
            w.nameDialog->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
            pumpMessages (60);
            ASSERT_EQ (rig.p.getSongName(), name);

            for (int i = 0; i < 15; ++i)
                w.timerCallback(); // the song button follows the name every 15th tick
            EXPECT_TRUE (w.songButton.getButtonText().contains (name)) << w.songButton.getButtonText();
            const auto buttonFont = w.look.getTextButtonFont (w.songButton, w.songButton.getHeight());
            EXPECT_TRUE (missingGlyphs (buttonFont, name).isEmpty()) << "the song button: " << missingGlyphs (buttonFont, name);
            EXPECT_TRUE (missingGlyphs (w.look.getPopupMenuFont(), name).isEmpty()) << "the song menu";
        }
    }
}

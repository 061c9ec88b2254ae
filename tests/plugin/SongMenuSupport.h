#pragma once

#include "editor/PluginEditor.h"
#include "platform/UserFolders.h"
#include "processor/PluginProcessor.h"
#include "shell/Settings.h"
#include "songs/SongFile.h"
#include "tests/plugin/ProcessorFixture.h"

#include <gtest/gtest.h>

// A window over a songs folder of its own (the setting points at a fresh temporary
// folder), with the open alerts and prompts at hand. The choosers are JUCE's own.
namespace zevo::test
{
struct SongMenuRig
{
    juce::File root = juce::File::createTempFile ("songmenu");
    juce::File folder = root.getChildFile ("Songs");
    TolvaneChordsProcessor p;
    std::unique_ptr<TolvaneChordsEditor> w;

    // The data folder's files before the test: the Song Lab file a test saves into goes again.
    juce::Array<juce::File> dataBefore = tolvane::dataFolder().findChildFiles (juce::File::findFiles, false);

    SongMenuRig()
    {
        folder.createDirectory();
        useFolder (folder);
        w = std::make_unique<TolvaneChordsEditor> (p);
        w->nativeFileChoosers = false;
    }
    ~SongMenuRig()
    {
        w.reset();
        closeModals();
        useFolder ({});
        root.deleteRecursively();
        for (const auto& f : tolvane::dataFolder().findChildFiles (juce::File::findFiles, false))
            if (! dataBefore.contains (f))
                f.deleteFile();
    }

    static void useFolder (const juce::File& f)
    {
        zevoSettings().setValue ("songFolder", f == juce::File() ? juce::String() : f.getFullPathName());
        zevoSettings().saveIfNeeded();
    }
    static void pump() { pumpMessages (40); }
    static void closeModals()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        for (int i = 0; i < 8; ++i)
            if (auto* m = juce::ModalComponentManager::getInstance()->getModalComponent (0))
                m->exitModalState (0);
        pump();
    }

    // The alert the window holds now (confirmations, failures).
    juce::AlertWindow* alert() const { return w->songAlert.get(); }
    juce::String alertTitle() const { return alert() != nullptr && alert()->isCurrentlyModal() ? alert()->getName() : juce::String(); }
    juce::String alertMessage() const
    {
        return alert() != nullptr && alert()->isCurrentlyModal() ? alert()->getProperties()["message"].toString() : juce::String();
    }
    void answer (int result)
    {
        ASSERT_NE (alert(), nullptr);
        alert()->exitModalState (result);
        pump();
    }
    // Types into the name prompt and answers it.
    void typeName (const juce::String& text, int result = 1)
    {
        ASSERT_NE (w->nameDialog, nullptr);
        w->nameDialog->getTextEditor ("name")->setText (text, false);
        w->nameDialog->exitModalState (result);
        pump();
    }
    // A song file written by the processor under a given stored name.
    juce::File songFile (const juce::String& fileName, const juce::String& storedName)
    {
        TolvaneChordsProcessor other;
        auto f = folder.getChildFile (fileName);
        EXPECT_TRUE (other.saveSongTo (f));
        f.replaceWithText (f.loadFileAsString().replace ("name=\"" + tolvane::nameWithoutExtension (f) + "\"",
                                                         "name=\"" + storedName + "\""));
        return f;
    }
    juce::StringArray folderNames() const
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }
};
} // namespace zevo::test

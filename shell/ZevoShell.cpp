/*
 * Hosts the main window and replaces it whole when it asks for a rebuild. The constructor creates
 * no main window; build does, after installing the language and dropping stale typefaces. Size
 * flows one way, from the main window to the shell: componentMovedOrResized follows it, and
 * resized only puts it back at the origin.
 */
#include "shell/ZevoShell.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"
#include "shell/Resources.h"
#include "shell/Settings.h"

ZevoShell::ZevoShell (TolvaneChordsProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    // Drawn while JUCE's desktop starts and the window builds its controls.
    TolvaneChordsEditor::prepareBackground (p);
    zevo::fonts::installDefaultLook();
}

ZevoShell::~ZevoShell()
{
    if (editor != nullptr)
        editor->removeComponentListener (this);
}

void ZevoShell::build (int tab)
{
    if (editor != nullptr)
    {
        editor->removeComponentListener (this);
        editor.reset(); // destroyed while the old translation is still installed
    }

    const int language = zevoSettings().getIntValue ("language", 0);
    zevo::i18n::current() = zevo::i18n::resolve (language);
    zevo::i18n::install (zevo::i18n::current());
    zevo::fonts::languageChanged();

    editor = std::make_unique<TolvaneChordsEditor> (processor);

    juce::Component::SafePointer<ZevoShell> self (this);
    // The request comes from the very window build destroys, so the work waits for a later
    // message. The SafePointer makes it do nothing if the shell is gone by then.
    editor->onRebuild = [self]
    {
        juce::MessageManager::callAsync ([self]
        {
            if (auto* shell = self.getComponent())
                shell->build (shell->editor != nullptr ? shell->editor->currentTab : 0);
        });
    };

    addAndMakeVisible (*editor);
    editor->addComponentListener (this);

    // Tab 0 leaves the new window as it starts; 9 would show 6.
    if (tab > 0)
    {
        editor->currentTab = juce::jmin (tab, 6);
        editor->applyTab();
    }

    setBounds (getX(), getY(), editor->getWidth(), editor->getHeight());
}

void ZevoShell::resized()
{
    if (editor != nullptr)
        editor->setBounds (0, 0, editor->getWidth(), editor->getHeight());
}

void ZevoShell::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (wasResized && &component == editor.get())
        setBounds (getX(), getY(), editor->getWidth(), editor->getHeight());
}

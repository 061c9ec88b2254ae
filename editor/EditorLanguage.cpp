/*
 * Shows the language menu and stores the choice. The button opens the menu asynchronously, and its
 * callback hands the result to onLanguageChosen, which saves the setting and asks for a rebuild if
 * the language in use changes. The button's menuOpen flag is raised before the menu shows and
 * lowered in that callback.
 */
#include "editor/PluginEditor.h"
#include "shell/I18n.h"
#include "shell/Settings.h"

namespace
{
// The six languages, each named in its own language; the id is the setting's number.
struct LanguageRow
{
    const char* name;
    int id;
};
// Rows may be reordered, but an id is what gets saved, so it must keep its language. Ids start at
// 1 because a dismissed menu reports 0.
constexpr LanguageRow languageRows[] = {
    { "Deutsch", 2 }, { "English", 1 }, { "Français", 3 }, { "日本語", 4 }, { "Español", 5 }, { "한국어", 6 },
};
static_assert (std::size (languageRows) == 6);
} // namespace

void TolvaneChordsEditor::onLanguageButton() { showLanguageMenu(); }

std::function<void (int)> TolvaneChordsEditor::languageMenuHandler (juce::Component::SafePointer<TolvaneChordsEditor> window)
{
    return [window] (int result)
    {
        // The window can close while the menu is open; the pointer then reads null and the result
        // is dropped.
        if (auto* w = window.getComponent())
            w->onLanguageChosen (result);
    };
}

juce::PopupMenu TolvaneChordsEditor::buildLanguageMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&languageMenuLook);
    for (const auto& row : languageRows)
        menu.addItem (row.id, juce::String::fromUTF8 (row.name), true, row.id == zevo::i18n::current());
    return menu;
}

void TolvaneChordsEditor::showLanguageMenu()
{
    auto menu = buildLanguageMenu();

    languageButton.menuOpen = true;
    languageButton.repaint();
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&languageButton)
                            .withParentComponent (this)
                            .withMinimumWidth (94)
                            .withStandardItemHeight (34),
                        languageMenuHandler (this));
}

void TolvaneChordsEditor::onLanguageChosen (int result)
{
    // Comes before the test below so that a dismissed menu resets the button too.
    languageButton.menuOpen = false;
    languageButton.repaint();
    if (result < 1)
        return;

    zevoSettings().setValue ("language", result);
    zevoSettings().save();
    // The shell rebuilds later, so this window is never destroyed inside its own callback.
    if (zevo::i18n::resolve (result) != zevo::i18n::current() && onRebuild)
        onRebuild();
}

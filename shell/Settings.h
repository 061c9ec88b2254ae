#pragma once

#include <juce_core/juce_core.h>

// The one per-user settings file of the process, shared by every instance:
// "language", "hoverHelp", "sunSky", "songFolder". Read once, on first use, through
// the guard every outside file passes (a damaged file is set aside and the
// defaults used); every save goes through the checked writer. Message thread.
namespace zevo
{
class SettingsFile : public juce::PropertySet
{
public:
    explicit SettingsFile (const juce::File& file);
    // Writes a change not yet saved.
    ~SettingsFile() override;

    // Writes every key now; false (the values kept in memory, the file on disk as
    // it was) when the file could not be written whole.
    bool save();
    // Writes only when a value changed since the last save; true when nothing had to be.
    bool saveIfNeeded();

    const juce::File& getFile() const noexcept { return file; }

private:
    void propertyChanged() override;

    juce::File file;
    bool changed = false;
};
} // namespace zevo

zevo::SettingsFile& zevoSettings();

/*
 * Loads and saves the settings keys as XML, and moves a file it cannot use out of the way.
 * readSettingsFile parses through the XML guard and lets readKeys fill the array; when either
 * gives nothing usable, setAside renames the file. writeSettingsFile goes the other way, from the
 * array through settingsText to the checked writer. No state is kept here between calls.
 */
#include "platform/SettingsFile.h"

#include "platform/CheckedWrite.h"
#include "platform/WritableXml.h"
#include "platform/XmlFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane
{
namespace
{
const char* const kRootTag = "PROPERTIES";
const char* const kValueTag = "VALUE";

bool readKeys (const juce::XmlElement& root, juce::StringPairArray& into)
{
    if (! root.getTagName().equalsIgnoreCase (kRootTag))
        return false;
    for (const auto* e : root.getChildIterator())
    {
        if (! e->getTagName().equalsIgnoreCase (kValueTag))
            continue;
        // An entry without a name is skipped; when a name repeats, the last entry wins, since set
        // replaces the value.
        const auto name = e->getStringAttribute ("name");
        if (name.isEmpty())
            continue;
        // JUCE's own writer keeps a value that is XML itself as a child element.
        if (const auto* child = e->getFirstChildElement(); child != nullptr && ! child->isTextElement())
            into.set (name, writableXmlCopy (*child).toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
        else
            into.set (name, e->getStringAttribute ("val"));
    }
    return true;
}

bool nameTaken (const juce::File& f)
{
    struct stat st {};
    // lstat counts a dangling link as taken. So does any error but ENOENT: a name that cannot be
    // examined is not used.
    return ::lstat (f.getFullPathName().toRawUTF8(), &st) == 0 || errno != ENOENT;
}

void setAside (const juce::File& file)
{
    // Renaming a link instead would leave the damaged data where it is.
    const auto real = linkTarget (file);
    if (real == juce::File())
        return;
    const auto stem = real.getFileNameWithoutExtension(), extension = real.getFileExtension();
    auto aside = real.getSiblingFile (stem + " (unreadable)" + extension);
    // For ZEVO.settings the tries are "ZEVO (unreadable).settings", then "ZEVO (unreadable
    // 2).settings", with numbers up to 999.
    for (int n = 2; nameTaken (aside) && n < 1000; ++n)
        aside = real.getSiblingFile (stem + " (unreadable " + juce::String (n) + ")" + extension);
    // Never over another file: a name taken at the last moment keeps the file where it is.
    const auto from = real.getFullPathName(), to = aside.getFullPathName();
    // EINVAL is how a file system without the flag answers. link fails on an existing name too,
    // and the old name is removed only once the new one holds the file.
    if (::renameat2 (AT_FDCWD, from.toRawUTF8(), AT_FDCWD, to.toRawUTF8(), RENAME_NOREPLACE) != 0 && errno == EINVAL
        && ::link (from.toRawUTF8(), to.toRawUTF8()) == 0)
        ::unlink (from.toRawUTF8());
}
} // namespace

SettingsRead readSettingsFile (const juce::File& file, juce::StringPairArray& into)
{
    into.clear();
    FileRead outcome = FileRead::failed;
    const auto root = readXmlFileGuarded (file, kMaxSettingsFileBytes, outcome);
    switch (outcome)
    {
        case FileRead::missing: return SettingsRead::missing;
        case FileRead::notAFile:
        case FileRead::failed: return SettingsRead::notAFile;
        case FileRead::read:
        case FileRead::tooLarge: break;
    }
    // A file that is too large arrives here with a null root, and so does an empty one, which
    // counts as read; both are set aside.
    if (root != nullptr && readKeys (*root, into))
        return SettingsRead::read;
    into.clear();
    setAside (file);
    return SettingsRead::setAside;
}

juce::String settingsText (const juce::StringPairArray& values)
{
    juce::XmlElement root (kRootTag);
    for (int i = 0; i < values.size(); ++i)
    {
        auto* e = root.createNewChildElement (kValueTag);
        e->setAttribute ("name", values.getAllKeys()[i]);
        // A value that is itself XML is written as escaped attribute text, not as a child element;
        // readKeys takes both forms.
        e->setAttribute ("val", values.getAllValues()[i]);
    }
    return root.toString();
}

juce::Result writeSettingsFile (const juce::File& file, const juce::StringPairArray& values)
{
    if (! file.getParentDirectory().createDirectory().wasOk())
        return juce::Result::fail ("no folder for " + file.getFullPathName());
    return writeFileChecked (file, settingsText (values));
}
} // namespace tolvane

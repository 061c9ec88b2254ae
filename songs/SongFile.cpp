/*
 * Turns a song into an XML tree and a file back into plain pieces. songElement builds the tree,
 * from which the snapshot text is made directly and the file text through songFileText.
 * readSongFile takes the root's children in document order and passes over tags it does not know.
 */
#include "songs/SongFile.h"

#include "platform/XmlFile.h"

namespace tolvane
{
std::unique_ptr<juce::XmlElement> songElement (const SongContent& song, const juce::String* name)
{
    auto root = std::make_unique<juce::XmlElement> ("ZEVOSong");
    root->setAttribute ("version", "1");
    // A null pointer writes no attribute, while an empty name still writes one.
    if (name != nullptr)
        root->setAttribute ("name", xmlCleanText (*name));
    for (const auto& p : song.params)
    {
        auto* e = root->createNewChildElement ("PARAM");
        e->setAttribute ("id", p.id);
        // JUCE's double writer: a whole value keeps one decimal place (331.0), in any locale.
        e->setAttribute ("value", p.value);
    }
    // Written even when the form is empty, unlike MADE, which is left out for an empty text.
    root->createNewChildElement ("FORM")->setAttribute ("text", song.form);
    const auto made = [&root] (const char* target, const juce::String& text) {
        if (text.isEmpty())
            return;
        auto* e = root->createNewChildElement ("MADE");
        e->setAttribute ("for", target);
        e->setAttribute ("text", xmlCleanText (text));
    };
    made ("progression", song.madeVerse);
    made ("chorusSong", song.madeChorus);
    return root;
}

juce::String songSnapshotText (const SongContent& song)
{
    return songElement (song, nullptr)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

juce::String songFileText (const juce::XmlElement& tree)
{
    return tree.toString (juce::XmlElement::TextFormat());
}

juce::String nameWithoutExtension (const juce::File& file)
{
    const auto name = file.getFileName();
    const int dot = name.lastIndexOfChar ('.');
    // Only the last dot counts: "a.b.zevosong" gives "a.b", and a name without a dot comes back
    // whole.
    return dot > 0 ? name.substring (0, dot) : name;
}

bool readSongFile (const juce::File& file, SongRead& out)
{
    const auto root = readXmlFileGuarded (file);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("ZEVOSong"))
        return false;
    // Cleared only once the root is accepted, so a failed read leaves the caller's data as it was.
    out = {};
    for (const auto* child : root->getChildIterator())
    {
        const auto& tag = child->getTagName();
        if (tag.equalsIgnoreCase ("PARAM"))
        {
            // getDoubleValue reads a leading number and stops at the first other
            // character ("331.0junk" is 331); no number reads as 0.
            out.params.push_back ({ child->getStringAttribute ("id"),
                                    child->getStringAttribute ("value").getDoubleValue() });
        }
        else if (tag.equalsIgnoreCase ("FORM"))
        {
            // The first FORM wins, even with an empty text; later ones are ignored.
            if (! out.hasForm)
            {
                out.hasForm = true;
                out.form = child->getStringAttribute ("text");
            }
        }
        else if (tag.equalsIgnoreCase ("MADE"))
        {
            // The tag ignores case but this value does not: anything else, a missing "for"
            // included, gives chorus false.
            out.made.push_back ({ child->getStringAttribute ("for") == "chorusSong",
                                  child->getStringAttribute ("text") });
        }
    }
    // Kept beside the name so that an empty name can be told from a missing one.
    out.hasName = root->hasAttribute ("name");
    out.name = xmlCleanText (root->getStringAttribute ("name"));
    return true;
}
} // namespace tolvane

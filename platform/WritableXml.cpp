#include "platform/WritableXml.h"

#include "platform/XmlFile.h"

#include <set>
#include <vector>

namespace tolvane
{
juce::String xmlCharactersOnly (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (! isXmlCharacter (p.getAndAdvance()))
        {
            juce::String out;
            out.preallocateBytes (text.getNumBytesAsUTF8());
            for (auto q = text.getCharPointer(); ! q.isEmpty();)
                if (const auto c = q.getAndAdvance(); isXmlCharacter (c))
                    out += c;
            return out;
        }
    return text;
}

juce::XmlElement writableXmlCopy (const juce::XmlElement& e)
{
    juce::XmlElement out (e.getTagName());
    // Attributes and children are gathered first and put in front one by one from
    // the last: JUCE appends by walking its list, which would make a wide element
    // take time by the square of its width.
    std::vector<std::pair<juce::String, juce::String>> attributes;
    {
        std::set<juce::String> seen;
        for (int i = 0; i < e.getNumAttributes(); ++i)
        {
            const auto& name = e.getAttributeName (i);
            if (juce::XmlElement::isValidXmlName (name) && seen.insert (name).second)
            {
                attributes.emplace_back (name, xmlCharactersOnly (e.getAttributeValue (i)));
            }
        }
    }
    std::vector<juce::XmlElement*> children;
    juce::String text;
    for (auto* child = e.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement())
            text += xmlCharactersOnly (child->getText()).replace ("\r\n", "\n").replaceCharacter ('\r', '\n');
        else if (juce::XmlElement::isValidXmlName (child->getTagName()))
            children.push_back (new juce::XmlElement (writableXmlCopy (*child)));
    }
    // The text goes after the elements: JUCE's one-line writer (the saved state's)
    // writes a line end it does not have, a null pointer, for an element that
    // follows text, and the host would crash at its next save.
    if (text.containsNonWhitespaceChars())
        children.push_back (juce::XmlElement::createTextElement (text));
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        out.prependChildElement (*it);
    for (const auto& [name, value] : attributes)
        out.setAttribute (name, value);
    return out;
}
} // namespace tolvane

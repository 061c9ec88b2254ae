#pragma once

#include <juce_core/juce_core.h>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>

// Outside judges of the files the plug-in writes, and the environment they are
// written in. Header only: each test binary brings its own JUCE.
namespace zevo::test
{
// xmllint's word on a file: empty when it is well-formed XML.
inline juce::String xmllintErrors (const juce::File& file)
{
    juce::ChildProcess lint;
    if (! lint.start (juce::StringArray { "xmllint", "--noout", file.getFullPathName() },
                      juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return "xmllint did not start";
    const auto said = lint.readAllProcessOutput();
    return lint.getExitCode() == 0 ? juce::String() : said;
}

// A German C locale for numbers (a comma before the decimals), compiled into a
// folder of its own: machines carry no locales but C and POSIX. While it lives,
// printf writes 1,5. False from active() where localedef or the sources are missing.
struct CommaLocale
{
    CommaLocale()
    {
        folder = juce::File::createTempFile ("locales");
        folder.createDirectory();
        juce::ChildProcess make;
        const auto target = folder.getChildFile ("de_DE.UTF-8").getFullPathName();
        if (! make.start (juce::StringArray { "localedef", "-i", "de_DE", "-f", "UTF-8", target }, 0))
            return;
        make.waitForProcessToFinish (60000);
        setenv ("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);
        ok = std::setlocale (LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale()
    {
        std::setlocale (LC_NUMERIC, "C");
        unsetenv ("LOCPATH");
        folder.deleteRecursively();
    }
    bool active() const
    {
        char text[16];
        std::snprintf (text, sizeof (text), "%.1f", 1.5);
        return ok && std::string (text) == "1,5";
    }
    juce::File folder;
    bool ok = false;
};

// Sets TZ for as long as it lives (POSIX zone strings need no zone database).
struct ZoneFor
{
    explicit ZoneFor (const char* zone)
    {
        if (const char* old = std::getenv ("TZ"))
            saved = old, had = true;
        setenv ("TZ", zone, 1);
        tzset();
    }
    ~ZoneFor()
    {
        if (had)
            setenv ("TZ", saved.c_str(), 1);
        else
            unsetenv ("TZ");
        tzset();
    }
    std::string saved;
    bool had = false;
};
} // namespace zevo::test

#include "platform/Reveal.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Waits on every started child until it ends, then stops. A thread rather than a
// timer: a host may not have given JUCE its message loop yet.
class ChildReaper final : private juce::Thread
{
public:
    ChildReaper() : juce::Thread ("ZEVO reveal") {}
    ~ChildReaper() override { stopThread (2000); }

    void add (std::unique_ptr<juce::ChildProcess> child)
    {
        bool start = false;
        {
            const juce::ScopedLock held (lock);
            children.push_back (std::move (child));
            start = ! active;
            active = true;
        }
        if (start)
        {
            // A thread that found nothing left is on its way out.
            waitForThreadToExit (2000);
            startThread();
        }
    }

    int running()
    {
        const juce::ScopedLock held (lock);
        return (int) children.size();
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            {
                const juce::ScopedLock held (lock);
                // isRunning waits on the child without blocking: an ended child is reaped there.
                children.erase (std::remove_if (children.begin(), children.end(),
                                                [] (const auto& c) { return ! c->isRunning(); }),
                                children.end());
                if (children.empty())
                {
                    active = false;
                    return;
                }
            }
            wait (20);
        }
    }

    juce::CriticalSection lock;
    std::vector<std::unique_ptr<juce::ChildProcess>> children;
    bool active = false;
};

ChildReaper& reaper()
{
    static ChildReaper instance;
    return instance;
}
} // namespace

namespace tolvane
{
bool revealFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;
    auto child = std::make_unique<juce::ChildProcess>();
    // No stream wanted: the child's output goes to /dev/null, so no pipe fills up.
    if (! child->start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0))
        return false;
    reaper().add (std::move (child));
    return true;
}

int revealsRunning()
{
    return reaper().running();
}
} // namespace tolvane

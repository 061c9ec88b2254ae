#include "engine/harmony/LabelBook.h"

#include <functional>

namespace tolvane
{
void LabelBook::changeable (const void* begin, std::size_t bytes) noexcept
{
    if (ranges >= kRanges || begin == nullptr)
        return;
    begins[ranges] = static_cast<const char*> (begin);
    ends[ranges] = begins[ranges] + bytes;
    ++ranges;
}

bool LabelBook::isChangeable (const char* text) const noexcept
{
    // Compared as addresses of unrelated objects: std::less gives them an order.
    const std::less<const char*> before;
    for (int32_t i = 0; i < ranges; ++i)
        if (! before (text, begins[i]) && before (text, ends[i]))
            return true;
    return false;
}

void LabelBook::publish (const char* text, std::atomic<const char*>& word, PublishedLabel& made) const noexcept
{
    if (text == nullptr)
    {
        word.store ("", kRelease);
        return;
    }
    if (! isChangeable (text))
    {
        word.store (text, kRelease);
        return;
    }
    // The copy first, then the word that points the reader at it.
    made.write (text);
    word.store (kMadeLabelShown, kRelease);
}
} // namespace tolvane

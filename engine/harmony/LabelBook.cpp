#include "engine/harmony/LabelBook.h"

namespace tolvane
{
namespace
{
bool sameText (const char* a, const char* b, int32_t length) noexcept
{
    for (int32_t i = 0; i < length - 1; ++i)
    {
        if (a[i] != b[i])
            return false;
        if (a[i] == 0)
            return true;
    }
    return a[length - 1] == 0;
}
} // namespace

const char* LabelBook::intern (const char* text) noexcept
{
    if (text == nullptr || text[0] == 0)
        return texts[0];
    const int32_t n = count.load();
    for (int32_t i = 1; i < n; ++i)
        if (sameText (texts[i], text, kLength))
            return texts[i];
    if (n >= kSize)
        return texts[0];
    int32_t k = 0;
    for (; k < kLength - 1 && text[k] != 0; ++k)
        texts[n][k] = text[k];
    texts[n][k] = 0;
    // The text is written before the count that makes it visible.
    count.exchange (n + 1);
    return texts[n];
}
} // namespace tolvane

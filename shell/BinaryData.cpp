/*
 * Finds embedded resources by comparing whole names, one by one, against the generated table. The
 * position found serves the table of original file names too, so both lookups share one search.
 */
#include "shell/BinaryData.h"

#include <cstring>

namespace BinaryData
{
namespace
{
int indexOf (const char* name)
{
    // strcmp must not be given a null pointer.
    if (name == nullptr)
        return -1;
    for (int i = 0; i < ZevoResourceData::namedResourceListSize; ++i)
        if (std::strcmp (ZevoResourceData::namedResourceList[i], name) == 0)
            return i;
    return -1;
}
} // namespace

const char* getNamedResource (const char* name, int& size)
{
    // Cleared first, so that a failed lookup never leaves the caller's old value.
    size = 0;
    const int index = indexOf (name);
    if (index < 0)
        return nullptr;
    // The generated lookup is right for the names of its own table.
    return ZevoResourceData::getNamedResource (ZevoResourceData::namedResourceList[index], size);
}

const char* getNamedResourceOriginalFilename (const char* name)
{
    const int index = indexOf (name);
    return index < 0 ? nullptr : ZevoResourceData::originalFilenames[index];
}

int resourceCount() { return ZevoResourceData::namedResourceListSize; }

const char* resourceName (int index)
{
    // The count itself is already out of range and gives null.
    return index >= 0 && index < resourceCount() ? ZevoResourceData::namedResourceList[index] : nullptr;
}

const char* resourceFilename (int index)
{
    return index >= 0 && index < resourceCount() ? ZevoResourceData::originalFilenames[index] : nullptr;
}
} // namespace BinaryData

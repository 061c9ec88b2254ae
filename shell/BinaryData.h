#pragma once

// The window's embedded resources under the names the code uses (BinaryData::OpenSansLight_ttf
// and its ...Size). The data comes from juce_add_binary_data (shell/CMakeLists.txt); the two
// lookups are our own: the generated ones pick a resource by a 32-bit hash of the name alone,
// so a different name with the same hash would get another resource's bytes.
#include "ZevoResourceData.h"

namespace BinaryData
{
using namespace ZevoResourceData;

// The data of the resource called `name` ("ko_txt") and its size; null and 0 for a name
// that is not in the table, or a null pointer.
const char* getNamedResource (const char* name, int& size);

// The file the resource was made from ("ko.txt"), or null for a name not in the table.
const char* getNamedResourceOriginalFilename (const char* name);

// The number of resources, and the names and file names in the table's order.
int resourceCount();
const char* resourceName (int index);
const char* resourceFilename (int index);
} // namespace BinaryData

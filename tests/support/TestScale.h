#pragma once

#include <algorithm>
#include <cstdlib>

// Long random runs are scaled by ZEVO_TEST_SCALE (a factor, 1 when unset): the
// sanitizer build sets it smaller so that CI stays quick.
namespace zevo::test
{
inline int scaled (int count)
{
    const char* text = std::getenv ("ZEVO_TEST_SCALE");
    const double factor = text != nullptr ? std::atof (text) : 1.0;
    return std::max (1, (int) (count * (factor > 0.0 ? factor : 1.0)));
}
} // namespace zevo::test

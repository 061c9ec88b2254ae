/*
 * Opens the built bundle's module directly and checks what its factory tells a host before any
 * plug-in is created. The test reads the factory's own details first, then asks the same factory
 * for its second interface to read each class with vendor, version and categories. The class ids
 * gathered on the way are compared at the end.
 */
#include "tests/host/HostFixture.h"
#include "tests/host/OpenModule.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace zevo::test;

namespace
{
std::string bytes (const Steinberg::TUID id, int from, int count)
{
    // Building from pointer and count keeps zero bytes, where a C string would stop at the first.
    // From 8 with count 4 gives bytes 8 to 11.
    return std::string (reinterpret_cast<const char*> (id) + from, (size_t) count);
}
} // namespace

TEST (HostFactory, OffersTheComponentAndTheControllerOfOneInstrumentFromTolvane)
{
    OpenModule module (bundleFile());
    ASSERT_NE (module.factory, nullptr) << module.error;

    Steinberg::PFactoryInfo info {};
    ASSERT_EQ (module.factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "TOLVANE");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, Steinberg::PFactoryInfo::kUnicode);

    // JUCE 7.0.5 (VST3 SDK 3.7.2) registers no compatibility class: two classes, not three.
    ASSERT_EQ (module.factory->countClasses(), 2);

    Steinberg::IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ (module.factory->queryInterface (Steinberg::IPluginFactory2_iid, reinterpret_cast<void**> (&factory2)),
               Steinberg::kResultOk);

    // The order matters: class 0 has to be the audio component and class 1 its controller.
    const char* const categories[] = { "Audio Module Class", "Component Controller Class" };
    std::string ids[2];
    for (Steinberg::int32 i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (categories[i]);
        Steinberg::PClassInfo2 c {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &c), Steinberg::kResultOk);
        EXPECT_STREQ (c.category, categories[i]);
        EXPECT_STREQ (c.name, "Orvanto Rava - ZEVO");
        EXPECT_STREQ (c.vendor, "TOLVANE");
        EXPECT_STREQ (c.version, "1.0.30");
        EXPECT_STREQ (c.sdkVersion, "VST 3.7.2");
        EXPECT_STREQ (c.subCategories, "Instrument|Generator");
        EXPECT_EQ (c.classFlags, 2u); // simple mode supported
        EXPECT_EQ (c.cardinality, Steinberg::PClassInfo::kManyInstances);
        // Hosts know the plug-in and its projects by these: manufacturer and plug-in code in bytes 8..15.
        EXPECT_EQ (bytes (c.cid, 8, 4), "Tvln");
        EXPECT_EQ (bytes (c.cid, 12, 4), "TvZv");
        ids[i] = bytes (c.cid, 0, 16);
    }
    EXPECT_NE (ids[0], ids[1]);
    // queryInterface handed over a counted reference, which is given back here.
    factory2->release();
}

// The VST3 factory of the built bundle, read directly as a host's scanner reads it.

#include "HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

namespace
{
using namespace Steinberg;

/** The bundle's shared library, entered as a Linux VST3 host enters it. */
class BundleModule
{
public:
    BundleModule()
    {
        const auto library = HostedPlugin::builtBundle().getChildFile ("Contents/x86_64-linux/Corvalen.so");
        handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr)
            return;

        using Entry = bool (*) (void*);
        if (auto entry = reinterpret_cast<Entry> (dlsym (handle, "ModuleEntry")))
            entered = entry (handle);

        getFactory = reinterpret_cast<IPluginFactory* (*)()> (dlsym (handle, "GetPluginFactory"));
    }

    ~BundleModule()
    {
        if (entered)
            if (auto exit = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit")))
                exit();

        if (handle != nullptr)
            dlclose (handle);
    }

    void* handle = nullptr;
    bool entered = false;
    IPluginFactory* (*getFactory)() = nullptr;
};

std::string hexOf (const TUID id)
{
    std::string text;
    for (int i = 0; i < 16; ++i)
        text += juce::String::toHexString ((juce::uint8) id[i]).paddedLeft ('0', 2).toStdString();
    return text;
}

/** A class ID as the VST3 client builds it: four 32-bit words, most significant byte first. */
std::string classId (juce::uint32 a, juce::uint32 b)
{
    std::string text;
    for (auto word : { a, b, (juce::uint32) 0x4d616e75 /* Manu */, (juce::uint32) 0x52627367 /* Rbsg */ })
        text += juce::String::toHexString ((juce::int64) word).paddedLeft ('0', 8).toStdString();
    return text;
}
} // namespace

TEST (Vst3Factory, describesVeltraneAndItsTwoClasses)
{
    BundleModule module;
    ASSERT_NE (module.handle, nullptr) << dlerror();
    ASSERT_TRUE (module.entered);
    ASSERT_NE (module.getFactory, nullptr);

    auto* factory = module.getFactory();
    ASSERT_NE (factory, nullptr);

    PFactoryInfo info {};
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Veltrane");
    EXPECT_STREQ (info.url, "https://www.veltrane.com");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);

    IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ (factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)), kResultOk);
    ASSERT_NE (factory2, nullptr);

    struct ExpectedClass { const char* category; std::string id; };
    const ExpectedClass expected[] {
        { "Audio Module Class", classId (0xABCDEF01, 0x9182FAEB) },
        { "Component Controller Class", classId (0xABCDEF01, 0x1234ABCD) },
    };

    // The framework's VST3 client registers these two classes only: it has no
    // compatibility class, and its SDK names itself "VST 3.7.2".
    ASSERT_EQ (factory2->countClasses(), 2);

    for (int32 i = 0; i < factory2->countClasses(); ++i)
    {
        PClassInfo2 c {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &c), kResultOk);
        EXPECT_STREQ (c.category, expected[i].category);
        EXPECT_EQ (hexOf (c.cid), expected[i].id) << c.category;
        EXPECT_STREQ (c.name, "Corvalen");
        EXPECT_STREQ (c.vendor, "Veltrane");
        EXPECT_STREQ (c.version, "3");
        EXPECT_STREQ (c.subCategories, "Fx");
        EXPECT_STREQ (c.sdkVersion, "VST 3.7.2");
        EXPECT_EQ (c.cardinality, (int32) PClassInfo::kManyInstances);
    }

    factory2->release();
    factory->release();
}

TEST (Vst3Factory, everyCallHandsOutAUsableFactory)
{
    BundleModule module;
    ASSERT_NE (module.getFactory, nullptr);

    auto* first = module.getFactory();
    auto* second = module.getFactory();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    EXPECT_EQ (first->countClasses(), 2);
    EXPECT_EQ (second->countClasses(), 2);

    second->release();
    first->release();
}

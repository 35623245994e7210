// The VST3 factory of the built bundle, read directly as a host's scanner reads it.

#include "HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <cstring>

#if JUCE_WINDOWS
#define NOMINMAX
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace
{
using namespace Steinberg;

/** The bundle's module, entered as a VST3 host on this platform enters it:
    InitDll and ExitDll on Windows, ModuleEntry and ModuleExit on Linux.
*/
class BundleModule
{
public:
    BundleModule()
    {
        const auto library = HostedPlugin::moduleFile (HostedPlugin::builtBundle());

#if JUCE_WINDOWS
        handle = LoadLibraryW (library.getFullPathName().toWideCharPointer());

        if (handle == nullptr)
            return;

        if (auto entry = reinterpret_cast<bool (*)()> (symbol ("InitDll")))
            entered = entry();
#else
        handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr)
            return;

        if (auto entry = reinterpret_cast<bool (*) (void*)> (symbol ("ModuleEntry")))
            entered = entry (handle);
#endif

        getFactory = reinterpret_cast<IPluginFactory* (*) ()> (symbol ("GetPluginFactory"));
    }

    ~BundleModule()
    {
#if JUCE_WINDOWS
        if (entered)
            if (auto exit = reinterpret_cast<bool (*)()> (symbol ("ExitDll")))
                exit();

        if (handle != nullptr)
            FreeLibrary (handle);
#else
        if (entered)
            if (auto exit = reinterpret_cast<bool (*)()> (symbol ("ModuleExit")))
                exit();

        if (handle != nullptr)
            dlclose (handle);
#endif
    }

    std::string loadError() const
    {
#if JUCE_WINDOWS
        return "error " + std::to_string (GetLastError());
#else
        const auto* text = dlerror();
        return text != nullptr ? text : "";
#endif
    }

    void* symbol (const char* name) const
    {
#if JUCE_WINDOWS
        return reinterpret_cast<void*> (GetProcAddress (handle, name));
#else
        return dlsym (handle, name);
#endif
    }

#if JUCE_WINDOWS
    HMODULE handle = nullptr;
#else
    void* handle = nullptr;
#endif
    bool entered = false;
    IPluginFactory* (*getFactory)() = nullptr;
};

std::string hexOf (const TUID id)
{
#if JUCE_WINDOWS
    // The SDK lays IDs out as COM GUIDs there: the first word and the two
    // halves of the second are stored least significant byte first.
    const int order[] { 3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15 };
#else
    const int order[] { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
#endif

    std::string text;
    for (auto i : order)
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
    ASSERT_NE (module.handle, nullptr) << module.loadError();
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

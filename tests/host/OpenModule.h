/*
 * Opens the bundle's Linux library, calls its entry function and keeps its factory for as long as
 * the object lives. A failed load, symbol lookup or entry call leaves the reason in error and
 * factory null, so callers test factory first. The destructor releases the factory before the
 * library is closed, since the factory's code lies in it.
 */
#pragma once

#include <juce_core/juce_core.h>
#include <pluginterfaces/base/ipluginbase.h>

#include <dlfcn.h>

#include <string>

namespace zevo::test
{
// The module as a VST3 host opens it: ModuleEntry, the factory, ModuleExit.
struct OpenModule
{
    explicit OpenModule (const juce::File& bundle)
    {
        // The library carries the bundle's name: Name.vst3 gives
        // Name.vst3/Contents/x86_64-linux/Name.so.
        const auto so = bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
        handle = dlopen (so.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            error = dlerror();
            return;
        }
        entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
        exit = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit"));
        auto getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*)()> (dlsym (handle, "GetPluginFactory"));
        if (entry == nullptr || exit == nullptr || getFactory == nullptr)
        {
            error = "the module lacks ModuleEntry, ModuleExit or GetPluginFactory";
            return;
        }
        if (! entry (handle))
        {
            error = "ModuleEntry failed";
            // Cleared so that the destructor does not call ModuleExit after a refused entry; the
            // library is still closed.
            exit = nullptr;
            return;
        }
        factory = getFactory();
    }

    ~OpenModule()
    {
        if (factory != nullptr)
            factory->release();
        if (exit != nullptr)
            exit();
        if (handle != nullptr)
            dlclose (handle);
    }

    void* handle = nullptr;
    bool (*entry) (void*) = nullptr;
    bool (*exit)() = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;
    std::string error;
};
} // namespace zevo::test

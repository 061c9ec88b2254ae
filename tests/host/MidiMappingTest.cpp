// The plug-in's MIDI controller assignments, asked for as a host may ask: for any
// channel and controller number, the table's own and every other one. JUCE turns
// controllers into parameters; a host asks which parameter stands for each.
#include "tests/host/HostFixture.h"
#include "tests/host/OpenModule.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zevo::test;
namespace Vst = Steinberg::Vst;

namespace
{
// The component and its controller made from the module's factory and connected to
// each other, as a host sets them up before it asks the controller anything.
struct ConnectedPair
{
    explicit ConnectedPair (Steinberg::IPluginFactory& factory)
    {
        Steinberg::PClassInfo component {}, controller {};
        if (factory.getClassInfo (0, &component) != Steinberg::kResultOk
            || factory.getClassInfo (1, &controller) != Steinberg::kResultOk)
            return;
        factory.createInstance (component.cid, Vst::IComponent_iid, (void**) &processor);
        factory.createInstance (controller.cid, Vst::IEditController_iid, (void**) &editor);
        if (processor == nullptr || editor == nullptr)
            return;
        processor->initialize (nullptr);
        editor->initialize (nullptr);
        processor->queryInterface (Vst::IConnectionPoint_iid, (void**) &processorPoint);
        editor->queryInterface (Vst::IConnectionPoint_iid, (void**) &editorPoint);
        if (processorPoint != nullptr && editorPoint != nullptr)
        {
            processorPoint->connect (editorPoint);
            editorPoint->connect (processorPoint);
        }
        editor->queryInterface (Vst::IMidiMapping_iid, (void**) &mapping);
    }

    ~ConnectedPair()
    {
        if (mapping != nullptr)
            mapping->release();
        if (processorPoint != nullptr && editorPoint != nullptr)
        {
            editorPoint->disconnect (processorPoint);
            processorPoint->disconnect (editorPoint);
        }
        for (auto* point : { processorPoint, editorPoint })
            if (point != nullptr)
                point->release();
        if (editor != nullptr)
        {
            editor->terminate();
            editor->release();
        }
        if (processor != nullptr)
        {
            processor->terminate();
            processor->release();
        }
    }

    Vst::IComponent* processor = nullptr;
    Vst::IEditController* editor = nullptr;
    Vst::IConnectionPoint* processorPoint = nullptr;
    Vst::IConnectionPoint* editorPoint = nullptr;
    Vst::IMidiMapping* mapping = nullptr;
};

juce::String titleOf (const Vst::ParameterInfo& info)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title)));
}
} // namespace

// Every channel -1..16 and controller number -1..200: inside the table (16 channels,
// kCountCtrlNumber controllers) each has a parameter of its own, named for it;
// outside it the answer is "none", and nothing is read past the table (the
// sanitizer build stops on any such read).
TEST (HostMidiMapping, EveryChannelAndControllerAHostMayAskAbout)
{
    OpenModule module (bundleFile());
    ASSERT_NE (module.factory, nullptr) << module.error;
    ConnectedPair pair (*module.factory);
    ASSERT_NE (pair.mapping, nullptr);

    std::map<Vst::ParamID, juce::String> titles;
    for (Steinberg::int32 i = 0; i < pair.editor->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        if (pair.editor->getParameterInfo (i, info) == Steinberg::kResultOk)
            titles[info.id] = titleOf (info);
    }

    std::set<Vst::ParamID> seen;
    int inside = 0;
    for (int channel = -1; channel <= 16; ++channel)
        for (int controller = -1; controller <= 200; ++controller)
        {
            SCOPED_TRACE (juce::String (channel) + " " + juce::String (controller));
            Vst::ParamID id = Vst::kNoParamId;
            const auto answer = pair.mapping->getMidiControllerAssignment (0, (Steinberg::int16) channel,
                                                                           (Vst::CtrlNumber) controller, id);
            const bool inTable = channel >= 0 && channel < 16 && controller >= 0 && controller < Vst::kCountCtrlNumber;
            if (! inTable)
            {
                EXPECT_EQ (answer, Steinberg::kResultFalse);
                continue;
            }
            ++inside;
            ASSERT_EQ (answer, Steinberg::kResultTrue);
            EXPECT_TRUE (seen.insert (id).second) << "one parameter for two controllers";
            EXPECT_EQ (titles[id], "MIDI CC " + juce::String (channel) + "|" + juce::String (controller));
        }
    EXPECT_EQ (inside, 16 * Vst::kCountCtrlNumber);
}

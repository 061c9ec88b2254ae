#pragma once

#include "engine/frame/BlockFrame.h"
#include "engine/output/BufferSink.h"
#include "engine/keys/ChordEngine.h"
#include "engine/frame/FrameContext.h"
#include "engine/frame/MadeHandOver.h"
#include "engine/form/FormStore.h"
#include "engine/output/LatencyLine.h"
#include "engine/base/Params.h"
#include "engine/base/PublishedState.h"
#include "engine/library/SongNumbers.h"
#include "engine/thru/ThruState.h"
#include "songs/FileJobs.h"
#include "songs/TakeRecording.h"
#include "songlab/LabReader.h"
#include "songlab/LabSong.h"
#include "songs/TakeNotes.h"
#include "songlab/ProgGen.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// The plug-in instance the host creates: parameters, saved state, the 50 ms
// housekeeping tick and the block callback. Members that the window reads are
// public, as the window reads them directly. The block's own memory and the words
// it publishes are the two engine records this processor is made of.
class TolvaneChordsProcessor : public juce::AudioProcessor,
                               private juce::Timer,
                               public tolvane::BlockFrame,
                               public tolvane::PublishedState,
                               public tolvane::TakeRecord,
                               public tolvane::ThruWords,
                               public tolvane::FormStore
{
public:
    using LogEvent = tolvane::LogEvent;
    using RecEvent = tolvane::RecEvent;
    using LatencyEvent = tolvane::LatencyEvent;
    using LoggedChord = tolvane::LoggedChord;

    TolvaneChordsProcessor();
    ~TolvaneChordsProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    // Sets "chorusSong" to a plain value, converted and announced to the host.
    void setPlainParameter (int value);
    // Any parameter by identifier: converted to its normalised range, set, host notified.
    void setPlainParameter (const char* id, float plainValue);
    static void setUserFlag (const juce::String& key, bool value);

    juce::AudioProcessorValueTreeState apvts;
    std::atomic<int32_t> songsVersion { 0 };
    std::atomic<double> sampleRate { 48000.0 };
    // The block size the host prepared, and silence for a longer block to refer
    // to (see silence()); both set in prepareToPlay.
    std::atomic<int> preparedSamples { 0 };
    juce::AudioBuffer<float> silentAudio;

    // What the followers saw at their last tick; atomics because a host may restore
    // state on its own thread while the tick runs on the message thread.
    std::atomic<int32_t> songSeen { -1 };
    std::atomic<int32_t> styleSeen { -1 };

    // The message side's state that the host's state calls, the tick, the song form
    // and the Song Lab calls share: a host may save or restore on a thread of its
    // own. Whoever touches cleanSnapshot, madeCount, madeParts, progGen's remembered
    // set, the tree's own properties or the form holds it. Never taken on the audio
    // thread, and nothing done under it waits for the message thread. Recursive, so
    // that a call made under it (setForm in the restore) takes it again.
    mutable juce::CriticalSection stateLock;
    // The song snapshot at the last save or open (state lock).
    juce::String cleanSnapshot;
    // Song Lab songs made so far; never goes back (state lock).
    int32_t madeCount = 0;
    // The children of the last restored state that name none of our parameters (a
    // newer version's), saved back as they came (state lock).
    std::vector<juce::XmlElement> keptStateChildren;

    // The engine's output buffer and the copy the block's output goes through
    // before it replaces the block's MIDI; room reserved in prepareToPlay.
    juce::MidiBuffer engineOutput;
    juce::MidiBuffer outputCopy;

    tolvane::ChordEngine engine;

    // The window's MIDI log and the take recorder's queue (audio thread to message
    // thread), the Rec flag, and the latency line every output event passes while
    // grace notes land before the beat.
    tolvane::LogRing logFifo;
    tolvane::RecRing recFifo;
    std::atomic<bool> recArmed { false };
    tolvane::LatencyLine latency;
    // The latency last reported to the host (message thread).
    int32_t latencySet = 0;

    // The made songs 763..766, message side (state lock): the parts the restore and
    // the Song Lab put there, and a view of them for the message thread's readers
    // and the window (it always points at madeParts; an empty part plays song 762).
    tolvane::GenProg madeParts[tolvane::kNumMadeSlots];
    tolvane::MadeSlots madeView;
    // The same parts as the audio thread plays them: each slot a triple buffer
    // (madeHandOver), and the view of the copies it holds for the block (madeSlots,
    // audio thread only).
    tolvane::MadeHandOver<tolvane::GenProg> madeHandOver;
    tolvane::MadeSlots madeSlots;
    // Under the state lock: slot `index` (0..3) holds the part from now on, on both
    // sides. The caller keeps the pair rule.
    void setMadeSlot (int index, const tolvane::GenProg& part);
    // "made1".."made4" and "madeCount" from the message side into `target`.
    void writeMadeState (juce::ValueTree& target);

    // The take (message thread): every ready record of the take queue into it, the
    // chord log published when a chord came. Every reader of the take calls it first.
    void drainRec();
    void applyRecEvent (const RecEvent& record);
    // Clear take: the take emptied and an empty chord log published at once.
    void clearTake();

    // The take as notes, its cleaned recording into `cleaned` (the caller drains first).
    std::vector<tolvane::TakeNote> takeNotes (juce::MidiMessageSequence& cleaned);
    // The take exported as a MIDI file in the export folder, shaped by the take
    // settings; an empty File when there is nothing to write or the write failed.
    juce::File writeTakeToFile();
    // The clock that names exported files (tests put their own here).
    juce::Time (*exportClock)() = &juce::Time::getCurrentTime;

    // The millisecond counter Thru and the board between instances run on; shared by
    // every instance of the process (tests put their own clock here).
    uint32_t (*msClock)() = &juce::Time::getMillisecondCounter;

    // The Song Lab generator, seeded from the system; made before the Song Lab file is
    // read, as that file's songs are remembered into it. Message thread only.
    tolvane::ProgGen progGen;

    // Song files (message thread). The songs folder from the settings; the current
    // song as one line of song-file XML without a name; writing and opening a file,
    // each setting "songName" and the clean snapshot only when it succeeds.
    static const std::array<const char*, 17>& songParamIds();
    static juce::File songFolder();
    juce::String songSnapshot() const;
    bool saveSongTo (const juce::File& file);
    bool loadSong (const juce::File& file);
    juce::String getSongName() const;
    // The file last saved or opened and the song name it gave (message thread): the
    // song menu removes or renames only that file, never one a name points at.
    juce::File songFile;
    juce::String songFileName;

    // Take files (message thread): every Stop with a take stores it in takeFolder(),
    // the newest 50 kept; the Takes menu loads one back as the take.
    // Storing writes on the file thread; the take's text is made before the call
    // returns, and waitForTakeStores returns once every store asked for is on disk.
    static juce::File takeFolder();
    void saveTakeToFolder (const juce::String& songName);
    void waitForTakeStores();
    bool loadTake (const juce::File& file);
    // The wall clock a stored take is named after (tests put their own here).
    juce::int64 (*takeClock)() = &juce::Time::currentTimeMillis;
    // The file thread that stores takes, made at the first store (message thread);
    // joined on destruction once every store asked for is written.
    std::unique_ptr<tolvane::FileJobs> takeStores;

    // The Song Lab's songs (message thread). The songs made since construction,
    // newest last, for the window's Song Lab panel (at most 99 remain; not saved),
    // and the one it shows (-1 = none).
    std::vector<tolvane::LabSong> labHistory;
    int32_t labHistoryPos = -1;
    // The saved songs, each with a name, in name order: the window refers to one by
    // its position. Read from the Song Lab file at construction (a large file's
    // arrive at a later tick, songsVersion moved); changed by saveLab and by the
    // song browser's removal, each followed by writeLab.
    std::vector<tolvane::LabSong> labSongs;

    // A made part into the slot of its pair (763/764 verse, 765/766 chorus) that
    // neither the audio thread plays nor the parameter names; the parameter then
    // names it. False for an empty part, or when both slots are in use.
    bool useMade (const tolvane::GenProg& part, bool chorus);
    // Verse and chorus on the keys, then the pre-chorus and bridge choices. False
    // when a part is empty or cannot be placed (a verse placed stays).
    bool useLab (const tolvane::LabSong& song);
    // Saves a copy of the song under the cleaned name, replacing every song of that
    // name without regard to case, and writes the file. False for an empty name or
    // part (nothing changes) or a failed write (the song stays in labSongs).
    bool saveLab (tolvane::LabSong song, const juce::String& name);
    // Writes this instance's changes to labSongs since it last read or wrote the
    // file into what the file holds now, and takes the result as labSongs.
    bool writeLab();
    // Whether the Song Lab file is still being read (message thread).
    bool labSongsArriving() const noexcept { return labReader != nullptr; }

    // The song form (message thread): decoded into the step arrays, then kept in its
    // canonical text as the state property "form", which getForm returns.
    void setForm (const juce::String& text);
    juce::String getForm() const;
    // Another song or variant for a part: 'P' pre-chorus, 'C' bridge, 'A' verse, 'B' chorus.
    void stepSection (juce::juce_wchar letter);

    // The song records as the parameters and the message side's made slots name
    // them (message thread; songRecord's record stays put only under the state lock).
    const tolvane::Progression* songRecord (int n) const noexcept;
    int chorusIndex() const noexcept;
    bool verseOnDominant() const noexcept;

    // Fills the engine's settings block and the wanted latency (audio thread).
    void readParams();
    // Publishes the block's state for the window (audio thread, last step of a block).
    void publishState();

    std::atomic<float>* keyParam = nullptr;
    std::atomic<float>* modeParam = nullptr;
    std::atomic<float>* styleParam = nullptr;
    std::atomic<float>* cadenceLenParam = nullptr;
    std::atomic<float>* cadenceEndingParam = nullptr;
    std::atomic<float>* graceOnParam = nullptr;
    std::atomic<float>* graceAmountParam = nullptr;
    std::atomic<float>* wheelVoicingParam = nullptr;
    std::atomic<float>* progressionParam = nullptr;
    std::atomic<float>* registerParam = nullptr;
    std::atomic<float>* openParam = nullptr;
    std::atomic<float>* autoFingersParam = nullptr;
    std::atomic<float>* soloColourParam = nullptr;
    std::atomic<float>* holdCommonParam = nullptr;
    std::atomic<float>* bassModeParam = nullptr;
    std::atomic<float>* velTopParam = nullptr;
    std::atomic<float>* velInnerParam = nullptr;
    std::atomic<float>* velBassParam = nullptr;
    std::atomic<float>* timingParam = nullptr;
    std::atomic<float>* rollMsParam = nullptr;
    std::atomic<float>* velTimingParam = nullptr;
    std::atomic<float>* keyswitchesParam = nullptr;

    // Room for twice the 2048 events a host may pass in a block, three bytes each.
    static constexpr int midiBufferBytes = tolvane::kOutputBufferBytes;
    static constexpr int tickMs = 50;

private:
    void timerCallback() override;
    void followSound();
    void followSong();
    void applyLatency();
    void announceFeelParams();
    tolvane::FrameContext frameContext (tolvane::BufferSink& sink, tolvane::MidiWriter& out) noexcept;
    static void setFeelParam (void* owner, tolvane::FeelParam which, float plainValue);
    void silence (juce::AudioBuffer<float>& audio) noexcept;
    // The saved songs from the Song Lab file, each part remembered by the generator:
    // a small file at once, a large one by labReader, taken at a tick (takeLabRead).
    void readLabSongs();
    void takeLabRead();
    // The songs' family keys are made here, or given (made by the reader).
    void installLabSongs (std::vector<tolvane::LabSong> songs, std::vector<tolvane::LabSong> base,
                          std::unordered_set<std::string>* remembered);
    std::unique_ptr<tolvane::LabReader> labReader;

    // labSongs as this instance last read or wrote the file (message thread).
    std::vector<tolvane::LabSong> labSongsBase;
    void drawVariation();
    void cacheParameterHandles();
    void linkChordKeys();
    static void writeBoard (void* owner, const tolvane::BoardChord& chord);
    // The counter's value the board's publications carry, read at the block's first
    // (the board's times are judged in seconds; ten keys of a block need one read).
    uint32_t boardMs = 0;
    int64_t boardMsBlock = -1;
    void followThruChords() noexcept;
    void publishThruKeys() noexcept;

    // Every parameter's raw value by place (never null), and the block's copy of them.
    std::atomic<float>* rawValues[tolvane::kNumParams] {};
    tolvane::RawParams raw;
    // Set on whatever thread moves a raw value, after the value is stored (the tree's
    // own listener call): the block reads the values again only then, instead of
    // loading 59 words scattered over as many parameter objects every block.
    struct ParamsMoved final : juce::AudioProcessorValueTreeState::Listener
    {
        std::atomic<bool> moved { true };
        void parameterChanged (const juce::String&, float) override { moved.store (true, std::memory_order_release); }
    };
    ParamsMoved paramsMoved;
    // The settings block as readParams last made it, and the rate it was made for.
    tolvane::Params paramsLastMade;
    double paramsRate = 0.0;
    bool paramsMade = false;
    // The parameters the keyboard sets from the audio thread, by FeelParam, and the
    // ones it set since the last tick (a bit each).
    juce::RangedAudioParameter* feelParams[6] {};
    std::atomic<uint32_t> feelParamsSet { 0 };
    // A host sends back what the plug-in tells it (the tick's announcement, the block's
    // own change), a block later or from its message thread: by then a keyswitch may
    // have set another value, which that echo must not undo. When each value of each
    // feel parameter was last told to the host, on the sample clock (written on both
    // threads; the tick reads the clock from toldClock), and on the audio thread the
    // value the keyboard set last (-1 once the host moved the parameter) and the value
    // the block last saw.
    static constexpr double kEchoSeconds = 0.05;
    std::atomic<int64_t> feelToldAt[6][8] {};
    std::atomic<int64_t> toldClock { 0 };
    float feelKeyboard[6] { -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f };
    float feelSeen[6] { -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f };
    tolvane::Param feelRows[6] {};
    void toldHost (int which, float plainValue, int64_t at) noexcept;
    void keepKeyboardValues() noexcept;
    juce::RangedAudioParameter* bypassParam = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvaneChordsProcessor)
};

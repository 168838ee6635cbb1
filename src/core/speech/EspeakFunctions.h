// The functions of espeak-ng the synthesiser calls, opened rather than linked.
#pragma once

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <memory>

namespace fareboard {

// The functions of espeak-ng the synthesiser calls. The library is opened with the first
// synthesiser, not linked: with its audio libraries it would cost every start a few
// milliseconds and megabytes that a session without announcements never uses.
struct EspeakFunctions {
    decltype(&espeak_ng_InitializePath) initializePath = nullptr;
    decltype(&espeak_ng_Initialize) initialize = nullptr;
    decltype(&espeak_ng_ClearErrorContext) clearErrorContext = nullptr;
    decltype(&espeak_ng_InitializeOutput) initializeOutput = nullptr;
    decltype(&espeak_ng_GetSampleRate) getSampleRate = nullptr;
    decltype(&espeak_ng_Synchronize) synchronize = nullptr;
    decltype(&espeak_ng_Terminate) terminate = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_ListVoices) listVoices = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
    decltype(&espeak_SetPhonemeTrace) setPhonemeTrace = nullptr;
    decltype(&espeak_Synth) synth = nullptr;

    // None when libespeak-ng.so.1 cannot be loaded or lacks one of them.
    static std::unique_ptr<const EspeakFunctions> open();
};

} // namespace fareboard

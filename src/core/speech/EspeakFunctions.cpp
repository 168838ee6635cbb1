// The functions of espeak-ng, looked up in the library opened with the first synthesiser.
#include "core/speech/EspeakFunctions.h"

#include "core/platform/SharedLibrary.h"

namespace fareboard {

// Looks up espeak-ng's functions by name at run time and hands them over as one table, complete or
// not at all, which EspeakSynthesizer then owns and calls through without null checks.
std::unique_ptr<const EspeakFunctions> EspeakFunctions::open() {
    // The .1 is the library's ABI number, which has to fit the headers the pointer types come
    // from.
    const std::optional<SharedLibrary> library = SharedLibrary::open("libespeak-ng.so.1");
    if (!library) {
        return nullptr;
    }
    auto f = std::make_unique<EspeakFunctions>();
    // The compiler cannot check a name string against its member's type, so the two must be kept
    // matching by hand. The chain stops at the first name not found, leaving later members null.
    const bool all = library->resolve(f->initializePath, "espeak_ng_InitializePath") &&
                     library->resolve(f->initialize, "espeak_ng_Initialize") &&
                     library->resolve(f->clearErrorContext, "espeak_ng_ClearErrorContext") &&
                     library->resolve(f->initializeOutput, "espeak_ng_InitializeOutput") &&
                     library->resolve(f->getSampleRate, "espeak_ng_GetSampleRate") &&
                     library->resolve(f->synchronize, "espeak_ng_Synchronize") &&
                     library->resolve(f->terminate, "espeak_ng_Terminate") &&
                     library->resolve(f->setSynthCallback, "espeak_SetSynthCallback") &&
                     library->resolve(f->listVoices, "espeak_ListVoices") &&
                     library->resolve(f->setVoiceByName, "espeak_SetVoiceByName") &&
                     library->resolve(f->setParameter, "espeak_SetParameter") &&
                     library->resolve(f->setPhonemeTrace, "espeak_SetPhonemeTrace") &&
                     library->resolve(f->synth, "espeak_Synth");
    // With only espeak_Synth missing, twelve pointers are set, yet the table is still dropped.
    if (!all) {
        return nullptr;
    }
    return f;
}

} // namespace fareboard

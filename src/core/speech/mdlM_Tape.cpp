// mdlM_Tape: the announcements stepped, spoken and stopped as the panel's buttons ask.
#include "core/speech/mdlM_Tape.h"

#include "core/platform/AppError.h"
#include "core/sound/SoundPlayer.h"

#include <new>

namespace fareboard {

namespace {

const QString kForwardChannel = QStringLiteral("S3");
const QString kBackChannel = QStringLiteral("S2");
// The value of a selected option button, as the sound player takes a sync flag.
constexpr int16_t kSelected = -1;

} // namespace

mdlM_Tape::mdlM_Tape(SoundPlayer& sound, SpeechEngineFactory engines, AnnouncementOptions options)
    : m_sound(sound), m_engines(std::move(engines)), m_options(std::move(options)) {}

mdlM_Tape::~mdlM_Tape() = default;

void mdlM_Tape::InitSpeech() {
    m_engine = m_engines ? m_engines() : nullptr;
}

bool mdlM_Tape::LoadBroadcast(const QString& folder, const QString& number) {
    const BroadcastFile file = BroadcastFile::read(folder + number + QStringLiteral("tp.csv"));
    m_index = 0;
    // The readings list of the folder is read again with each route, so a line added to it
    // is said from the next route setting on; its faulty lines are left out silently.
    if (m_engine) {
        m_engine->setReadings(
            std::make_shared<const ReadingsList>(ReadingsList::read(folder + kReadingsFile)));
    }
    if (!file.isSound() || file.rows().empty()) {
        m_rows.clear();
        return false;
    }
    m_rows = file.rows();
    // "送り" can be pressed from now on: the engine gets ready during the route's lamp test.
    if (m_engine) {
        m_engine->prepare();
    }
    return true;
}

void mdlM_Tape::ReleaseSpeech() {
    m_engine.reset();
}

// One further row; beyond the last, nothing.
void mdlM_Tape::TapeNext() {
    if (++m_index > BroadcastCount()) {
        m_index = BroadcastCount();
        return;
    }
    const AnnouncementSounds sounds = m_options ? m_options() : AnnouncementSounds{};
    announce(sounds, sounds.always ? &sounds.alwaysPath : flagSound(sounds), kForwardChannel);
}

// One row back; before the first, nothing. The sound goes by the row's flag alone.
void mdlM_Tape::TapeBack() {
    if (--m_index < 1) {
        m_index = 1;
        return;
    }
    const AnnouncementSounds sounds = m_options ? m_options() : AnnouncementSounds{};
    announce(sounds, flagSound(sounds), kBackChannel);
}

const QString* mdlM_Tape::flagSound(const AnnouncementSounds& sounds) const {
    const int16_t flag = GetSoundFlag(m_index);
    return flag >= 1 && flag <= 3 ? &sounds.byFlag[size_t(flag - 1)] : nullptr;
}

void mdlM_Tape::announce(const AnnouncementSounds& sounds, const QString* soundPath,
                         const QString& channel) {
    try {
        if (soundPath) {
            m_sound.SndPlay(*soundPath, channel, sounds.sync ? kSelected : int16_t(0), 0);
        }
        SpeakRow(m_index);
    } catch (const AppError&) {
    } catch (const std::bad_alloc&) {
    }
}

void mdlM_Tape::SpeakRow(int32_t row) {
    const BroadcastRow* spoken = rowAt(row);
    if (!m_engine || !spoken) {
        return;
    }
    m_engine->stop();
    m_engine->speak(spoken->AnnounceText);
    if (m_engine->state() == -1) {
        m_engine->stop();
    }
}

void mdlM_Tape::StopSpeech() {
    if (!m_engine) {
        return;
    }
    try {
        m_engine->stop();
    } catch (const AppError&) {
    }
}

void mdlM_Tape::ShowVoiceDialog(QWidget* owner) {
    if (!m_engine) {
        return;
    }
    try {
        m_engine->adjustmentDialog(owner, TapeTexts::kVoiceDialogTitle);
    } catch (const AppError&) {
    }
}

const BroadcastRow* mdlM_Tape::rowAt(int32_t row) const {
    return row >= 1 && row <= BroadcastCount() ? &m_rows[size_t(row - 1)] : nullptr;
}

int16_t mdlM_Tape::GetLinkFlag(int32_t row) const {
    const BroadcastRow* found = rowAt(row);
    return found ? found->LinkFlag : int16_t(0);
}

int16_t mdlM_Tape::GetSoundFlag(int32_t row) const {
    const BroadcastRow* found = rowAt(row);
    return found ? found->SoundFlag : int16_t(0);
}

} // namespace fareboard

#include "SoundManager/SoundManage.h"

#include "SoundManager/SaveManage.h"
#include "kiln/audio/audio_engine.h"
#include "kiln/base/log.h"

SoundManage::SoundManage() {
    kiln::logDebug("SoundManage::SoundManage 1");
    m_bSoundOn = SaveManage::getInstance()->getSave(SAVE_IS_SOUND_ON, true);
    kiln::logDebug("SoundManage::SoundManage 2");
    kiln::AudioEngine& audio = kiln::AudioEngine::instance();
    for (int id = MUSIC_MAIN; id <= MUSIC_LOADING; ++id) {
        const char* path = SoundMapping::getSoundPath(id);
        kiln::logDebug("SoundManage::SoundManage sound = %s", path);
        audio.preloadMusic(path);
    }
    kiln::logDebug("SoundManage::SoundManage 3");
    for (int id = SOUND_ZIDONGJIAOBAN; id < RES_SOUND_COUNT; ++id) audio.preloadEffect(SoundMapping::getSoundPath(id));
    kiln::logDebug("SoundManage::SoundManage 4");
}

void SoundManage::setSoundOn(bool on) {
    m_bSoundOn = on;
    kiln::AudioEngine& audio = kiln::AudioEngine::instance();
    if (!on) {
        if (audio.isMusicPlaying()) stopMusic();
        // The remembered loop (the next button's sweep, a stir or oven loop)
        // goes on silently and is heard again when sound comes back.
        audio.setMusicVolume(0);
        audio.setEffectsVolume(0);
    } else {
        audio.setMusicVolume(1.0f);
        audio.setEffectsVolume(1.0f);
        playMusic(m_eLastMusic);
    }
    SaveManage::getInstance()->setSave(SAVE_IS_SOUND_ON, m_bSoundOn);
}

void SoundManage::playMusic(RES_SOUND_ID id) {
    m_eLastMusic = id;
    if (!m_bSoundOn) return;
    kiln::AudioEngine& audio = kiln::AudioEngine::instance();
    if (audio.isMusicPlaying()) return;
    audio.playMusic(SoundMapping::getSoundPath(id), true);
}

void SoundManage::stopMusic() {
    kiln::logDebug("stopMusic");
    kiln::AudioEngine::instance().stopMusic();
}

void SoundManage::playSound(RES_SOUND_ID id, bool remember, bool loop) {
    if (!m_bSoundOn) return;
    int handle = kiln::AudioEngine::instance().playEffect(SoundMapping::getSoundPath(id), loop, 1.0f, 0.0f, 1.0f);
    if (remember) m_nCurEffectID = handle > 0 ? static_cast<unsigned int>(handle) : 0;
}

void SoundManage::stopSound() {
    if (m_nCurEffectID == 0) return;
    if (!m_bSoundOn) {
        // The screen that started the loop is done with it. Left running
        // silently it would be heard again on a later screen, where a newly
        // remembered loop would take its place and leave it going for good.
        // The handle stays remembered: it names a stopped effect now.
        kiln::AudioEngine::instance().stopEffect(static_cast<int>(m_nCurEffectID));
        return;
    }
    kiln::AudioEngine::instance().stopEffect(static_cast<int>(m_nCurEffectID));
    m_nCurEffectID = 0;
}

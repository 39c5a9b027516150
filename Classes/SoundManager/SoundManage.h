#pragma once
// Plays every sound of the game by number (see SoundMapping.h). One switch,
// sound on or off, silences everything and is kept between runs.
#include "Common/Kel_tpls/Singleton.h"
#include "SoundManager/SoundMapping.h"

class SoundManage : public kel::Singleton<SoundManage> {
public:
    // Reads the saved switch and preloads every track and effect.
    SoundManage();

    bool isSoundOn() const { return m_bSoundOn; }
    // Switches sound on or off and saves the switch; switching on starts the
    // music of the screen the player is on (title music on scene 0, else play music).
    void setSoundOn(bool on);
    // Plays the track looping if sound is on and no music is playing.
    void playMusic(RES_SOUND_ID id);
    void stopMusic();
    // Plays the effect if sound is on; with `remember` its handle becomes the
    // current effect that stopSound() stops (replacing an earlier one).
    void playSound(RES_SOUND_ID id, bool remember = false, bool loop = false);
    // Stops the remembered effect (if sound is on and there is one) and forgets it.
    void stopSound();

    unsigned int getCurEffectID() const { return m_nCurEffectID; }

private:
    bool m_bSoundOn = true;
    unsigned int m_nCurEffectID = 0;
};

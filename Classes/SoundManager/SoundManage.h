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
    // Switches sound on or off and saves the switch. Off, the remembered loop
    // runs on silently; on, it is heard again and the music of the screen the
    // player is on starts (the last track a screen asked for: the title's on
    // the title, the play music on the cooking screens).
    void setSoundOn(bool on);
    // Plays the track looping if sound is on and no music is playing. The
    // track is remembered as the screen's music even while sound is off.
    void playMusic(RES_SOUND_ID id);
    RES_SOUND_ID getLastMusic() const { return m_eLastMusic; }
    void stopMusic();
    // Plays the effect if sound is on; with `remember` its handle becomes the
    // current effect that stopSound() stops (replacing an earlier one).
    void playSound(RES_SOUND_ID id, bool remember = false, bool loop = false);
    // Stops the remembered effect (if there is one) and, if sound is on, forgets it.
    void stopSound();

    unsigned int getCurEffectID() const { return m_nCurEffectID; }

private:
    bool m_bSoundOn = true;
    unsigned int m_nCurEffectID = 0;
    // Until a screen asks for a track, the cooking screens' music.
    RES_SOUND_ID m_eLastMusic = MUSIC_PLAY;
};

#pragma once
// The settings kept between runs, in the engine's user defaults. Every change
// is flushed to storage at once (written atomically), so a crash cannot lose
// or tear it.
#include "Common/Kel_tpls/Singleton.h"

enum SAVE_ID {
    SAVE_IS_SOUND_ON = 0,
    SAVE_IS_PARENTAL_GATE_ON,  // the grown-ups' check before links out and sharing
    SAVE_ID_COUNT
};

class SaveMapping {
public:
    // The user-defaults key of the setting ("IS_SOUND_ON"); "" for an unknown id.
    static const char* getSaveKey(SAVE_ID id);
};

class SaveManage : public kel::Singleton<SaveManage> {
public:
    // A setting of type bool, int or float: `fallback` when it was never saved
    // (or the settings file could not be read).
    template <class T>
    T getSave(SAVE_ID id, T fallback);
    // Saves it and flushes the settings at once (a failed write is logged).
    template <class T>
    void setSave(SAVE_ID id, T value);
};

/*
 * Turns a sound number into the path of its asset by indexing a fixed table, with a range check in
 * front. A row's position is its number, so the table must follow the order of RES_SOUND_ID
 * exactly; the number written after each row is only a reading aid that nothing checks. The table
 * is private to this file, so getSoundPath is the way in.
 */
#include "SoundManager/SoundMapping.h"

namespace {

// The array is sized by RES_SOUND_COUNT, 51 rows for the numbers 0 to 50. A row too many would not
// compile, but a missing one would leave a null pointer at the end, so a new sound needs its enum
// value, the raised count and its row together. Two numbers may share a file: 46 repeats the path
// of 14, and 47 that of 45.
const char* const kSoundPaths[RES_SOUND_COUNT] = {
    "Sound/android/music_main.ogg",  // 0 MUSIC_MAIN
    "Sound/android/music_play.ogg",  // 1 MUSIC_PLAY
    "Sound/android/music_loading.ogg",  // 2 MUSIC_LOADING
    "Sound/android/sound_zidongjiaoban.ogg",  // 3 SOUND_ZIDONGJIAOBAN
    "Sound/android/sound_button.ogg",  // 4 SOUND_BUTTON
    "Sound/android/sound_cutfruit.ogg",  // 5 SOUND_CUTFRUIT
    "Sound/android/sound_eat.ogg",  // 6 SOUND_EAT
    "Sound/android/sound_firework.ogg",  // 7 SOUND_FIREWORK
    "Sound/android/sound_fruitfallin.ogg",  // 8 SOUND_FRUITFALLIN
    "Sound/android/sound_go.ogg",  // 9 SOUND_GO
    "Sound/android/sound_great.ogg",  // 10 SOUND_GREAT
    "Sound/android/sound_handbeatermix.ogg",  // 11 SOUND_HANDBEATERMIX
    "Sound/android/sound_kickegg.ogg",  // 12 SOUND_KICKEGG
    "Sound/android/sound_ladlejam.ogg",  // 13 SOUND_LADLEJAM
    "Sound/android/sound_logo.ogg",  // 14 SOUND_LOGO
    "Sound/android/sound_lose.ogg",  // 15 SOUND_LOSE
    "Sound/android/sound_machinebutton.ogg",  // 16 SOUND_MACHINEBUTTON
    "Sound/android/sound_machineworking.ogg",  // 17 SOUND_MACHINEWORKING
    "Sound/android/sound_makeicescream.ogg",  // 18 SOUND_MAKEICESCREAM
    "Sound/android/sound_openfridge.ogg",  // 19 SOUND_OPENFRIDGE
    "Sound/android/sound_pitchon.ogg",  // 20 SOUND_PITCHON
    "Sound/android/sound_pourbatter.ogg",  // 21 SOUND_POURBATTER
    "Sound/android/sound_pouringicecreampowder.ogg",  // 22 SOUND_POURINGICECREAMPOWDER
    "Sound/android/sound_pouringjam.ogg",  // 23 SOUND_POURINGJAM
    "Sound/android/sound_pouringwater.ogg",  // 24 SOUND_POURINGWATER
    "Sound/android/sound_progressbargrow.ogg",  // 25 SOUND_PROGRESSBARGROW
    "Sound/android/sound_propsputright.ogg",  // 26 SOUND_PROPSPUTRIGHT
    "Sound/android/sound_ready.ogg",  // 27 SOUND_READY
    "Sound/android/sound_spillsuger.ogg",  // 28 SOUND_SPILLSUGER
    "Sound/android/sound_sweeplight.ogg",  // 29 SOUND_SWEEPLIGHT
    "Sound/android/sound_takeprops.ogg",  // 30 SOUND_TAKEPROPS
    "Sound/android/sound_start_btn.ogg",  // 31 SOUND_START_BTN
    "Sound/android/sound_jacksdown.ogg",  // 32 SOUND_JACKSDOWN
    "Sound/android/sound_machineindicatormove.ogg",  // 33 SOUND_MACHINEINDICATORMOVE
    "Sound/android/sound_nextaddfruitbuttonapper.ogg",  // 34 SOUND_NEXTADDFRUITBUTTONAPPER
    "Sound/android/sound_welldone.ogg",  // 35 SOUND_WELLDONE
    "Sound/android/sound_ornamentfall.ogg",  // 36 SOUND_ORNAMENTFALL
    "Sound/android/sound_camera.ogg",  // 37 SOUND_CAMERA
    "Sound/android/sound_chui.ogg",  // 38 SOUND_CHUI
    "Sound/android/sound_cry.ogg",  // 39 SOUND_CRY
    "Sound/android/sound_daomianfen.ogg",  // 40 SOUND_DAOMIANFEN
    "Sound/android/sound_girl_eat.ogg",  // 41 SOUND_GIRL_EAT
    "Sound/android/sound_kaoxiangbutton.ogg",  // 42 SOUND_KAOXIANGBUTTON
    "Sound/android/sound_kaoxiangworking.ogg",  // 43 SOUND_KAOXIANGWORKING
    "Sound/android/sound_laugh.ogg",  // 44 SOUND_LAUGH
    "Sound/android/sound_liukoushui.ogg",  // 45 SOUND_LIUKOUSHUI
    "Sound/android/sound_logo.ogg",  // 46 SOUND_LOGO_2
    "Sound/android/sound_liukoushui.ogg",  // 47 SOUND_LIUKOUSHUI_2
    "Sound/android/sound_zhizhenmove.ogg",  // 48 SOUND_ZHIZHENMOVE
    "Sound/android/sound_kaoxiangmen.ogg",  // 49 SOUND_KAOXIANGMEN
    "Sound/android/sound_loading_tantiao.ogg",  // 50 SOUND_LOADING_TANTIAO
};

}  // namespace

const char* SoundMapping::getSoundPath(int id) {
    // The parameter is a plain int, so numbers read from data can arrive here unchecked. Both ends
    // are tested before indexing: -1 and 51 give the empty string, 50 still gives the last row.
    if (id < 0 || id >= RES_SOUND_COUNT) return "";
    // Points at a string literal, which lives as long as the program; the caller must not free it.
    return kSoundPaths[id];
}

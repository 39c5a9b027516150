#pragma once
// Sound numbers and their files. Ingredient and girl animations name effects
// by these numbers in their data, so the numbering must not change.
// 0..2 are music tracks, 3..50 effects.

enum RES_SOUND_ID : int {
    MUSIC_MAIN = 0,
    MUSIC_PLAY = 1,
    MUSIC_LOADING = 2,
    SOUND_ZIDONGJIAOBAN = 3,
    SOUND_BUTTON = 4,
    SOUND_CUTFRUIT = 5,
    SOUND_EAT = 6,
    SOUND_FIREWORK = 7,
    SOUND_FRUITFALLIN = 8,
    SOUND_GO = 9,
    SOUND_GREAT = 10,
    SOUND_HANDBEATERMIX = 11,
    SOUND_KICKEGG = 12,
    SOUND_LADLEJAM = 13,
    SOUND_LOGO = 14,
    SOUND_LOSE = 15,
    SOUND_MACHINEBUTTON = 16,
    SOUND_MACHINEWORKING = 17,
    SOUND_MAKEICESCREAM = 18,
    SOUND_OPENFRIDGE = 19,
    SOUND_PITCHON = 20,
    SOUND_POURBATTER = 21,
    SOUND_POURINGICECREAMPOWDER = 22,
    SOUND_POURINGJAM = 23,
    SOUND_POURINGWATER = 24,
    SOUND_PROGRESSBARGROW = 25,
    SOUND_PROPSPUTRIGHT = 26,
    SOUND_READY = 27,
    SOUND_SPILLSUGER = 28,
    SOUND_SWEEPLIGHT = 29,
    SOUND_TAKEPROPS = 30,
    SOUND_START_BTN = 31,
    SOUND_JACKSDOWN = 32,
    SOUND_MACHINEINDICATORMOVE = 33,
    SOUND_NEXTADDFRUITBUTTONAPPER = 34,
    SOUND_WELLDONE = 35,
    SOUND_ORNAMENTFALL = 36,
    SOUND_CAMERA = 37,
    SOUND_CHUI = 38,
    SOUND_CRY = 39,
    SOUND_DAOMIANFEN = 40,
    SOUND_GIRL_EAT = 41,
    SOUND_KAOXIANGBUTTON = 42,
    SOUND_KAOXIANGWORKING = 43,
    SOUND_LAUGH = 44,
    SOUND_LIUKOUSHUI = 45,
    SOUND_LOGO_2 = 46,
    SOUND_LIUKOUSHUI_2 = 47,
    SOUND_ZHIZHENMOVE = 48,
    SOUND_KAOXIANGMEN = 49,
    SOUND_LOADING_TANTIAO = 50,
    RES_SOUND_COUNT = 51,
};

class SoundMapping {
public:
    // The asset path of the sound; "" for a number outside the table.
    static const char* getSoundPath(int id);
};

#pragma once
// The decoration pieces and their handle rings on one atlas page, built with
// the art: while it is loaded, each of those pictures is also a sprite frame
// of the page named by the picture's own path, so that pieces on a cake share
// one texture and many pieces are a few draws. The page has its twin in the
// 2x set like every picture; the atlas is in points and serves both.
//
// The pieces live on the decorating screen only: the frames are made when the
// first piece is, and let go of with the pieces, so the page's texture can go
// with the screen's other pictures.
#include <string>

namespace DecorationAtlas {

constexpr const char* kAtlasFile = "UI/dt_zhuangshi/pieces.atlas";
constexpr const char* kPageFile = "UI/dt_zhuangshi/pieces.png";

// Makes the frames (once). False when the atlas or its page is missing or
// bad (logged, once until unload()): the pieces then show their own files.
bool load();
// Lets go of the frames (and of a failure: the next load tries again).
void unload();
bool isLoaded();
// Whether `picture` is a frame of the loaded page.
bool has(const std::string& picture);

}  // namespace DecorationAtlas

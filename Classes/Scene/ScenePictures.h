#pragma once
// The pictures a scene's windows show, read from their layout files, so that
// they can be decoded on a worker thread while the scene before them plays
// (or during the loading screens), and the scene change only uploads them.
#include <string>
#include <vector>

namespace ScenePictures {

// Every picture a layout file names ("image", "pressedImage",
// "disabledImage", "backgroundImage"), in order, without repeats.
std::vector<std::string> picturesOfLayout(const std::string& layoutFile);
// Every whole-number "tag" of a layout file, in order (the items a screen offers are tagged).
std::vector<int> tagsOfLayout(const std::string& layoutFile);
// Starts decoding the pictures of the windows of `scene` ahead (nothing for an
// unknown scene).
void preloadScene(int scene);
// The page pictures of every skeleton atlas under "Ani/": the actors (hand,
// ingredients, tools, girl) are few, shared by many screens, and would
// otherwise be decoded when first drawn.
std::vector<std::string> actorPictures();
// The actors' pages that the windows of `scene` show (the hint hand's
// everywhere after the title; a page no screen is known to use, everywhere).
std::vector<std::string> actorPicturesOfScene(int scene);
void preloadWindow(int windowId);
// The skeletons, as "Ani/<name>" (its files are <name>.json and .atlas), that
// `scene` and the scenes that can follow it show, by the same rule as their
// pages; a skeleton no screen is known to use is in every list.
std::vector<std::string> skeletonsWhilePlaying(int scene, int nextScene);

// The pictures the windows of `scene` show by name from code rather than from
// their layouts: the cake as far as it is made (mould, bake stages, plate,
// cream base, pieces, candle), the chosen fruit's, and what can be picked on
// that screen (pieces, candles, cream bases of the chosen mould).
std::vector<std::string> chosenPictures(int scene);
// The chosen fruit's pictures: its cut pieces and its pieces in the batter.
std::vector<std::string> fruitPictures();
// The layout files of the windows that can open over `scene` (the photo
// window, a message, the grown-ups' check).
std::vector<std::string> popupLayouts(int scene);
// The scenes that can follow `scene` (the finished cake goes on to eating or
// back to the title; eating comes back to the finished cake).
std::vector<int> scenesAfter(int scene, int nextScene);
// What should be decoded while `scene` plays: its pop-ups' and chosen
// pictures, and everything of the scenes that can follow it.
std::vector<std::string> picturesWhilePlaying(int scene, int nextScene);
// The particle files the windows of `scene` start: their own effects, the
// next button's star where a window has a next button, and the ones the
// events of the scene's skeletons name (the ingredients' flour and water).
std::vector<std::string> particleFilesOfScene(int scene);
// The pictures those files draw with, decoded ahead like the windows' own
// (the cache key of one a file carries inline, which is then kept made).
std::vector<std::string> particlePicturesOfScene(int scene);
// The pictures of a window's layout (the second loading window shows the
// first loading window's layout); empty for a window without one.
std::vector<std::string> picturesOfWindow(int windowId);

}  // namespace ScenePictures

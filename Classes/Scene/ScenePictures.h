#pragma once
// The pictures a scene's windows show, read from their layout files, so that
// they can be decoded on a worker thread while the scene before them plays
// (or during the loading screens), and the scene change only uploads them.
#include <string>
#include <vector>

namespace ScenePictures {

// The window ids SceneManager shows for a scene number (empty for none).
std::vector<int> windowsOfScene(int scene);
// Every picture a layout file names ("image", "pressedImage",
// "disabledImage", "backgroundImage"), in order, without repeats.
std::vector<std::string> picturesOfLayout(const std::string& layoutFile);
// Starts decoding the pictures of the windows of `scene` ahead (nothing for an
// unknown scene).
void preloadScene(int scene);
// The page pictures of every skeleton atlas under "Ani/": the actors (hand,
// ingredients, tools, girl) are few, shared by many screens, and would
// otherwise be decoded when first drawn.
std::vector<std::string> actorPictures();
void preloadWindow(int windowId);

}  // namespace ScenePictures

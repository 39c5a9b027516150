#pragma once
// The one table of the numbered scenes: which windows each shows, and where
// its return and next buttons lead. SceneManager shows scenes from it and
// ScenePictures reads from it what each scene shows, to decode it ahead.
#include <vector>

namespace SceneTable {

struct Row {
    int scene;
    // Shown in this order (the menu bar last, where the scene has it). The
    // title is a scene of its own (MainScene), which shows its one window.
    std::vector<int> windows;
    bool ownScene;
    int previous;  // -1: none
    int next;
};

// The row of a scene number, or null for a number that is not a scene.
const Row* find(int scene);
// The window ids of a scene (empty for none).
std::vector<int> windowsOf(int scene);

}  // namespace SceneTable

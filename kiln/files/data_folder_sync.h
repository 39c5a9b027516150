#pragma once
// Where the data folder lives in storage that must be told to keep what was
// written (the browser's IndexedDB, through IDBFS), a completed write or a
// removal asks for it to be saved. data_folder_sync.cpp, the desktop's, has
// nothing to do: the file system keeps what it is given. The browser's twin
// asks the page to save soon, between frames, never in the middle of a write.
namespace kiln {

void dataFolderChanged();

}  // namespace kiln

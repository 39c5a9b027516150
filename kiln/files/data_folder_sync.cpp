#include "kiln/files/data_folder_sync.h"

namespace kiln {

void dataFolderChanged() {}

}  // namespace kiln

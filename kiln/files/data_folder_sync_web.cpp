// The page (tools/web/page-pre.js) saves the IndexedDB copy of /data once the
// current frame has returned to the browser: every write is whole by then.
#include "kiln/files/data_folder_sync.h"

#include <emscripten.h>

namespace kiln {

void dataFolderChanged() {
    EM_ASM({
        if (Module.saveDataSoon) Module.saveDataSoon();
    });
}

}  // namespace kiln

// PNG and JPEG decoding of any bytes.
#include "fuzz_support.h"
#include "kiln/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::quietLogs(), true);
    (void)quiet;
    kiln::Image image;
    if (image.initWithImageData(data, size, "fuzz")) image.getPixel(image.getWidth() / 2, image.getHeight() / 2);
    return 0;
}

// The stb single-file libraries the editor uses: stb_image (PNG decoding), stb_image_write
// (PNG writing for offscreen renders) and stb_truetype (font parsing), from Debian's libstb-dev.
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

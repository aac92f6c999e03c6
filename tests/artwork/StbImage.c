/* The PNG decoder of Debian's libstb-dev, compiled once for the artwork tests. */
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

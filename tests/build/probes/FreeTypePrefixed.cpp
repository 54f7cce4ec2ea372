// FreeType by its default-path name: the firewall header stops it.
#include <freetype2/ft2build.h>

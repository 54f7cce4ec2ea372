// FreeType's headers are only on the UI layer's private include path.
#include <ft2build.h>

// OpenGL is the GL backend's alone.
#include <epoxy/gl.h>

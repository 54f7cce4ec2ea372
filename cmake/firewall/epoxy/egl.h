// Stands in front of the system's <epoxy/egl.h> for the game's sources.
#error "The game does not use EGL: the renderer (engine/render) owns the GL context."

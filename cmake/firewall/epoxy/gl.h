// Stands in front of the system's <epoxy/gl.h> for the game's sources.
#error "The game does not use OpenGL: draw with engine/render (MeshRenderer, SpriteRenderer, Camera)."

// Stands in front of the system's <freetype2/ft2build.h> for the game's sources.
#error "The game does not use FreeType: draw text with engine/ui (Text, Gui)."

/*
 * Defines LoadFontLibrary: the library is opened by name when BLASTLAB_FONT_LIBRARY is defined,
 * and linked in otherwise.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

#ifdef BLASTLAB_FONT_LIBRARY
BLASTLAB_OPENED_LIBRARY(LoadFontLibrary, BLASTLAB_FONT_FUNCTIONS, BLASTLAB_FONT_LIBRARY, "text")
#else
BLASTLAB_LINKED_LIBRARY(LoadFontLibrary, BLASTLAB_FONT_FUNCTIONS)
#endif

}  // namespace engine

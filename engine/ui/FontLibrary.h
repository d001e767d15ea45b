#pragma once
// The font library, SDL_ttf (with FreeType, HarfBuzz and what they link), is loaded when the
// first text is measured or drawn, not with the program: a window's first frame needs none of
// it, and mapping and relocating it was a good part of every start's time and memory. In the
// engine the SDL_ttf functions the text code calls are these pointers of the same names (found
// before the library's own declarations by the engine's code); LoadFontLibrary() sets them, to
// the library's functions where it is linked in (the browser build). Until then they are null,
// and nothing calls them: every call needs a font, and fonts come from the loaded library.
#include <SDL_ttf.h>

namespace engine {

// clang-format off  (one function a line; the formatter has no stable layout for this list)
#define BLASTLAB_FONT_FUNCTIONS(X)  \
  X(TTF_Init)                       \
  X(TTF_WasInit)                    \
  X(TTF_OpenFont)                   \
  X(TTF_CloseFont)                  \
  X(TTF_SetFontOutline)             \
  X(TTF_SetFontStyle)               \
  X(TTF_SetFontWrappedAlign)        \
  X(TTF_GlyphIsProvided32)          \
  X(TTF_RenderUTF8_Blended_Wrapped) \
  X(TTF_SizeUTF8)                   \
  X(TTF_FontLineSkip)
// clang-format on

#define BLASTLAB_FONT_POINTER(name) extern decltype(&::name) name;
BLASTLAB_FONT_FUNCTIONS(BLASTLAB_FONT_POINTER)
#undef BLASTLAB_FONT_POINTER

// Loads the library and sets the functions, once per process; false, with one log line,
// when it cannot be loaded.
bool LoadFontLibrary();

}  // namespace engine

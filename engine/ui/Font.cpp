#include "engine/ui/Font.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

bool EnsureTtf() {
  static int state = 0;  // SDL_ttf is initialised once per process and stays up
  if (state == 0) {
    state = LoadFontLibrary() && (TTF_WasInit() || TTF_Init() == 0) ? 1 : -1;
    if (state < 0) LogError("text: cannot start the font library: ", TTF_GetError());
  }
  return state > 0;
}

// Decodes one UTF-8 character; malformed input yields U+FFFD and moves on by one byte.
std::uint32_t NextCodepoint(const std::string& s, size_t& i) {
  const auto b = [&](size_t k) { return std::uint8_t(s[k]); };
  const std::uint8_t c = b(i);
  int extra = 0;
  std::uint32_t cp = 0;
  if (c < 0x80) return ++i, c;
  if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
  else return ++i, 0xFFFD;
  if (i + size_t(extra) >= s.size()) return ++i, 0xFFFD;  // cut short
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + size_t(k)) & 0xC0) != 0x80) return ++i, 0xFFFD;
    cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

// What one asset cache knows of the game font: the sizes asked for (opened, or known not to
// open) and the widths of the lines measured at each. The fonts themselves stay in the asset
// cache, which keeps them open as long as this table.
struct KnownFonts {
  std::map<std::pair<int, int>, TTF_Font*> bySize;  // pixel size, outline
  std::unordered_map<std::string, int> widths;      // pixel size, style and text
};
constexpr size_t kMaxWidths = 4096;  // a game's texts are few; changing ones (counters) start it over

KnownFonts& Known(Resources& resources) {
  return *resources.Cached<KnownFonts>("font-known", [] { return std::make_shared<KnownFonts>(); });
}

TTF_Font* Open(Resources& resources, int pixelSize, int outlinePixels) {
  const std::string path = resources.AssetFile(Font::kGameFont);
  const auto present = resources.Cached<bool>("font-file:" + path, [&path] {
    std::error_code ec;
    const bool ok = std::filesystem::is_regular_file(path, ec);
    if (!ok) LogError("text: no font at ", path, " (the build copies it there)");
    return std::make_shared<bool>(ok);
  });
  if (!*present) return nullptr;
  const std::string key = "font:" + path + ":" + std::to_string(pixelSize) + ":" + std::to_string(outlinePixels);
  const auto font = resources.Cached<TTF_Font>(key, [&]() -> std::shared_ptr<TTF_Font> {
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
      LogError("text: cannot open the font ", path, " at ", pixelSize, " px: ", TTF_GetError());
      return nullptr;
    }
    if (outlinePixels > 0) TTF_SetFontOutline(f, outlinePixels);
    return std::shared_ptr<TTF_Font>(f, TTF_CloseFont);
  });
  return font.get();
}

}  // namespace

TTF_Font* Font::Get(Resources& resources, int pixelSize, int outlinePixels) {
  if (!EnsureTtf()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outlinePixels = std::clamp(outlinePixels, 0, kMaxPixelSize);
  auto [it, fresh] = Known(resources).bySize.try_emplace({pixelSize, outlinePixels}, nullptr);
  if (fresh) it->second = Open(resources, pixelSize, outlinePixels);
  return it->second;
}

int Font::LineWidth(Resources& resources, int pixelSize, bool bold, const std::string& line) {
  if (line.empty()) return 0;
  TTF_Font* font = Get(resources, pixelSize, 0);
  if (!font) return 0;
  KnownFonts& known = Known(resources);
  std::string key = std::to_string(std::clamp(pixelSize, 1, kMaxPixelSize));
  key += bold ? 'b' : 'n';
  key += line;
  if (auto it = known.widths.find(key); it != known.widths.end()) return it->second;
  TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
  if (known.widths.size() >= kMaxWidths) known.widths.clear();
  known.widths.emplace(std::move(key), w);
  return w;
}

std::uint32_t Font::FirstMissingGlyph(TTF_Font* font, const std::string& utf8) {
  if (!font) return 0;
  for (size_t i = 0; i < utf8.size();) {
    const std::uint32_t cp = NextCodepoint(utf8, i);
    if (cp == 0xFFFD || cp == '\n' || cp == '\r' || cp == '\t') continue;
    if (!TTF_GlyphIsProvided32(font, cp)) return cp;
  }
  return 0;
}

}  // namespace engine

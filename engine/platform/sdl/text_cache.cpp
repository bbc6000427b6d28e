#include "engine/platform/sdl/text_cache.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/sdl/text_layout.h"

namespace engine::sdl {

namespace {

constexpr std::size_t kMaxFonts = 24;
constexpr std::size_t kMaxBlocks = 512;
constexpr std::size_t kMaxBlockBytes = 48u << 20;
constexpr int kLargestBlockSide = 8192;

// A font the game carries wins; else Debian's fonts-dejavu-core, then fonts-noto-core.
constexpr std::string_view kCarriedRegular[] = {"fonts/DejaVuSans.ttf", "fonts/NotoSans-Regular.ttf"};
constexpr std::string_view kCarriedBold[] = {"fonts/DejaVuSans-Bold.ttf", "fonts/NotoSans-Bold.ttf"};
constexpr std::string_view kSystemRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                               "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"};
constexpr std::string_view kSystemBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                            "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"};
// The rounded display face: carried, else Debian's fonts-comfortaa.
constexpr std::string_view kCarriedDisplay[] = {"fonts/Comfortaa-Bold.ttf"};
constexpr std::string_view kSystemDisplay[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};

bool opens(const std::string& path) {
  if (path.empty()) return false;
  FontPtr probe(TTF_OpenFont(path.c_str(), 12));
  return probe != nullptr;
}

// The bold face beside a chosen regular one: "X-Regular.ttf" -> "X-Bold.ttf", "X.ttf" -> "X-Bold.ttf".
std::vector<std::string> boldSiblings(const std::string& regular) {
  std::vector<std::string> out;
  const std::filesystem::path p(regular);
  std::string stem = p.stem().string();
  const std::string ext = p.extension().string();
  const auto at = stem.rfind("Regular");
  if (at != std::string::npos) out.push_back((p.parent_path() / (stem.substr(0, at) + "Bold" + stem.substr(at + 7) + ext)).string());
  out.push_back((p.parent_path() / (stem + "-Bold" + ext)).string());
  return out;
}

template <std::size_t NC, std::size_t NS>
std::string firstOpening(const Assets& assets, const std::string_view (&carried)[NC], const std::string_view (&system)[NS]) {
  for (std::string_view name : carried)
    if (auto file = assets.find(name); file && opens(file->string())) return file->string();
  for (std::string_view name : system)
    if (opens(std::string(name))) return std::string(name);
  return {};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const Assets& assets, const RendererOptions& options) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    logError("text cannot be drawn: the font library did not start ({})", TTF_GetError());
    return;
  }
  ttfReady_ = true;
  if (!options.fontPath.empty()) {
    if (opens(options.fontPath)) regular_ = options.fontPath;
    else logError("font \"{}\" could not be opened ({}): using the default font", options.fontPath, TTF_GetError());
  }
  if (regular_.empty()) {
    regular_ = firstOpening(assets, kCarriedRegular, kSystemRegular);
    if (regular_.empty()) {
      logError("no font found (fonts-dejavu-core or fonts-noto-core): text is not drawn");
      return;
    }
  }
  if (!options.boldFontPath.empty()) {
    if (opens(options.boldFontPath)) bold_ = options.boldFontPath;
    else logError("bold font \"{}\" could not be opened ({})", options.boldFontPath, TTF_GetError());
  }
  if (bold_.empty())
    for (const std::string& candidate : boldSiblings(regular_))
      if (opens(candidate)) {
        bold_ = candidate;
        break;
      }
  if (bold_.empty() && options.fontPath.empty()) bold_ = firstOpening(assets, kCarriedBold, kSystemBold);
  if (bold_.empty()) {
    bold_ = regular_;
    synthesizeBold_ = true;
  }
  if (!options.displayFontPath.empty()) {
    if (opens(options.displayFontPath)) display_ = options.displayFontPath;
    else logError("display font \"{}\" could not be opened ({})", options.displayFontPath, TTF_GetError());
  }
  if (display_.empty()) display_ = firstOpening(assets, kCarriedDisplay, kSystemDisplay);
  if (display_.empty()) logWarning("no rounded display font found (fonts-comfortaa): titles use the bold face");
}

TextCache::~TextCache() {
  blocks_.clear();
  lru_.clear();
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold, FontFace face) {
  if (face == FontFace::Display && display_.empty()) {
    face = FontFace::Body;
    bold = true;
  }
  const bool display = face == FontFace::Display;
  const auto key = std::make_pair(pixelSize, display ? 2 : bold ? 1 : 0);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) {
    found->second.lastUsed = ++fontUse_;
    return found->second.font.get();
  }
  if (fonts_.size() >= kMaxFonts) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    fonts_.erase(oldest);
  }
  FontPtr f(TTF_OpenFont((display ? display_ : bold ? bold_ : regular_).c_str(), pixelSize));
  if (!f) {
    logError("font at {} pixels could not be opened ({})", pixelSize, TTF_GetError());
    return nullptr;
  }
  if (!display && bold && synthesizeBold_) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
  TTF_Font* raw = f.get();
  fonts_[key] = FontSlot{std::move(f), ++fontUse_};
  return raw;
}

Vec2 TextCache::measure(std::string_view text, int pixelSize, bool bold, FontFace face) {
  TTF_Font* f = hasFont() ? font(pixelSize, bold, face) : nullptr;
  const std::vector<std::string> lines = layoutLines(text, 0, {});
  if (!f) {
    // No font: a rough size so layouts stay sane.
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    return {0.55f * pixelSize * static_cast<float>(longest), 1.17f * pixelSize * static_cast<float>(lines.size())};
  }
  int widest = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  const int height = TTF_FontHeight(f) + TTF_FontLineSkip(f) * static_cast<int>(lines.size() - 1);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

const TextCache::Block* TextCache::render(std::string_view text, int pixelSize, bool bold, FontFace face,
                                          int wrapWidth, TextAlign align) {
  if (text.empty() || !hasFont()) return nullptr;
  key_.assign(text);
  key_ += '\x1f';
  key_ += std::to_string(pixelSize);
  key_ += face == FontFace::Display ? 'd' : bold ? 'b' : 'r';
  key_ += std::to_string(wrapWidth);
  key_ += static_cast<char>('0' + static_cast<int>(align));
  if (auto found = blocks_.find(key_); found != blocks_.end()) {
    lru_.splice(lru_.begin(), lru_, found->second);
    found->second->lastFrame = frame_;
    return found->second->block.texture ? &found->second->block : nullptr;
  }

  TTF_Font* f = font(pixelSize, bold, face);
  if (!f) return nullptr;
  const std::vector<std::string> lines = layoutLines(text, static_cast<float>(wrapWidth), [f](std::string_view s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h);
    return static_cast<float>(w);
  });

  std::vector<SurfacePtr> rendered;
  int width = 0;
  for (const std::string& line : lines) {
    SurfacePtr s(line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (s) width = std::max(width, s->w);
    rendered.push_back(std::move(s));
  }
  const int skip = TTF_FontLineSkip(f);
  const int height = TTF_FontHeight(f) + skip * static_cast<int>(lines.size() - 1);

  Block block;
  if (width > 0 && width <= kLargestBlockSide && height <= kLargestBlockSide) {
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (canvas) {
      // Transparent white underneath, so blending a line's soft edges keeps them white.
      SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
      for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i]) continue;
        const int w = rendered[i]->w;
        const int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - w : (width - w) / 2;
        SDL_Rect at{x, static_cast<int>(i) * skip, w, rendered[i]->h};
        SDL_SetSurfaceBlendMode(rendered[i].get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(rendered[i].get(), nullptr, canvas.get(), &at);
      }
      block.texture.reset(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
      if (block.texture) {
        SDL_SetTextureBlendMode(block.texture.get(), SDL_BLENDMODE_BLEND);
        block.width = width;
        block.height = height;
        bytes_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
      }
    }
  }
  // Kept even when empty, so text with nothing to show is not laid out every frame.
  lru_.push_front(CachedBlock{key_, std::move(block), frame_});
  blocks_[key_] = lru_.begin();
  evict();
  return lru_.front().block.texture ? &lru_.front().block : nullptr;
}

void TextCache::evict() {
  while (lru_.size() > 1 && (lru_.size() > kMaxBlocks || bytes_ > kMaxBlockBytes)) dropLast();
}

void TextCache::dropLast() {
  CachedBlock& last = lru_.back();
  bytes_ -= static_cast<std::size_t>(last.block.width) * static_cast<std::size_t>(last.block.height) * 4;
  blocks_.erase(last.key);
  lru_.pop_back();
}

void TextCache::endFrame() {
  if (releasePending_) {
    releasePending_ = false;
    // Most recently drawn first: what this frame did not draw is at the back.
    while (!lru_.empty() && lru_.back().lastFrame != frame_) dropLast();
  }
  ++frame_;
}

}  // namespace engine::sdl

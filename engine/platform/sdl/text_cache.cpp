/*
 * Draws text into textures and keeps them for later frames. acquire looks for a block made for
 * exactly the request, then for one that can stand in by tint or scale, and only then lays out and
 * renders a new one through make and keep. Each block lives in one list, most recently used first;
 * the key map and the per-look lists hold iterators into it, so the three must change together.
 * The frame counter tells animations from settled text and idle blocks from shown ones. measure
 * and extent give sizes without making a texture.
 */
#include "engine/platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/platform/sdl/text_layout.h"

namespace engine::sdl {

namespace {

constexpr std::size_t kMaxFonts = 24;
constexpr std::size_t kMaxBlocks = 512;
// A whole match at 1080 x 1920 draws at most about 6 MiB of text blocks on one screen.
constexpr std::size_t kMaxBlockBytes = 16u << 20;
// Beyond this, blocks not drawn for a second go (a long list scrolled past leaves its texts
// behind); what a screen shows, drawn or held in a kept layer, is never idle.
constexpr std::size_t kIdleKeptBytes = 4u << 20;
constexpr std::uint64_t kIdleFrames = 60;
// Limits the text itself, in either direction; the layers' offsets are added to the canvas after
// this check. Text beyond it gives an empty block.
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

// Only a regular file is handed to the font library: opening a pipe would wait for a writer.
FontPtr openFont(const std::string& path, int pixelSize, std::string& why) {
  if (path.empty() || !isRegularFile(path, why)) return nullptr;
  FontPtr font(TTF_OpenFont(path.c_str(), pixelSize));
  if (!font) why = TTF_GetError();
  return font;
}

// A trial at an arbitrary small size: the font is closed again at once, and font() opens it later
// at the sizes drawn.
bool opens(const std::string& path, std::string& why) { return openFont(path, 12, why) != nullptr; }

bool opens(const std::string& path) {
  std::string why;
  return opens(path, why);
}

// The bold face beside a chosen regular one: "X-Regular.ttf" -> "X-Bold.ttf", "X.ttf" -> "X-Bold.ttf".
std::vector<std::string> boldSiblings(const std::string& regular) {
  std::vector<std::string> out;
  const std::filesystem::path p(regular);
  std::string stem = p.stem().string();
  const std::string ext = p.extension().string();
  // "NotoSans-Regular.ttf" gives "NotoSans-Bold.ttf" first, then "NotoSans-Regular-Bold.ttf";
  // "DejaVuSans.ttf" gives only "DejaVuSans-Bold.ttf". The 7 is the length of "Regular". The names
  // are guesses, so the caller tries to open each.
  const auto at = stem.rfind("Regular");
  if (at != std::string::npos)
    out.push_back((p.parent_path() / (stem.substr(0, at) + "Bold" + stem.substr(at + 7) + ext)).string());
  out.push_back((p.parent_path() / (stem + "-Bold" + ext)).string());
  return out;
}

template <std::size_t NC, std::size_t NS>
std::string firstOpening(const Assets& assets, const std::string_view (&carried)[NC],
                         const std::string_view (&system)[NS]) {
  for (std::string_view name : carried)
    if (auto file = assets.find(name); file && opens(file->string())) return file->string();
  for (std::string_view name : system)
    if (opens(std::string(name))) return std::string(name);
  return {};
}

}  // namespace

// Settles which file serves each face; sizes are opened on demand. The regular face comes first
// because the search for a bold one starts from its path. A path from the options that does not
// open is logged and the search goes on as if it were not there, except where the default bold
// faces are considered.
TextCache::TextCache(SDL_Renderer* renderer, const Assets& assets, const RendererOptions& options)
    : renderer_(renderer) {
  if (TTF_Init() != 0) {
    logError("text cannot be drawn: the font library did not start ({})", TTF_GetError());
    return;
  }
  ttfReady_ = true;
  std::string why;
  if (!options.fontPath.empty()) {
    if (opens(options.fontPath, why)) regular_ = options.fontPath;
    else logError("font \"{}\" could not be opened ({}): using the default font", options.fontPath, why);
  }
  if (regular_.empty()) {
    regular_ = firstOpening(assets, kCarriedRegular, kSystemRegular);
    if (regular_.empty()) {
      logError("no font found (fonts-dejavu-core or fonts-noto-core): text is not drawn");
      return;
    }
  }
  if (!options.boldFontPath.empty()) {
    if (opens(options.boldFontPath, why)) bold_ = options.boldFontPath;
    else logError("bold font \"{}\" could not be opened ({})", options.boldFontPath, why);
  }
  if (bold_.empty())
    for (const std::string& candidate : boldSiblings(regular_))
      if (opens(candidate)) {
        bold_ = candidate;
        break;
      }
  // With a regular font named in the options the default bold faces are not tried, so bold then
  // comes from a sibling file or is synthesised from the regular face.
  if (bold_.empty() && options.fontPath.empty()) bold_ = firstOpening(assets, kCarriedBold, kSystemBold);
  if (bold_.empty()) {
    bold_ = regular_;
    synthesizeBold_ = true;
  }
  if (!options.displayFontPath.empty()) {
    if (opens(options.displayFontPath, why)) display_ = options.displayFontPath;
    else logError("display font \"{}\" could not be opened ({})", options.displayFontPath, why);
  }
  if (display_.empty()) display_ = firstOpening(assets, kCarriedDisplay, kSystemDisplay);
  if (display_.empty()) logWarning("no rounded display font found (fonts-comfortaa): titles use the bold face");
}

// Fonts have to be closed before the library shuts down, so the maps are emptied here instead of
// being left to the members' own destructors. TTF_Quit is called only to match a TTF_Init that
// worked.
TextCache::~TextCache() {
  blocks_.clear();
  lru_.clear();
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

// Gives the open font for a size and face, opening it on first use. The cache owns it: a later
// call may close it to make room, so the pointer must not be kept across another call.
TTF_Font* TextCache::font(int pixelSize, bool bold, FontFace face) {
  // Replaced before the key is built, so a missing display face shares the slot of the bold body
  // face.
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
  std::string why;
  FontPtr f = openFont(display ? display_ : bold ? bold_ : regular_, pixelSize, why);
  if (!f) {
    logError("font at {} pixels could not be opened ({})", pixelSize, why);
    return nullptr;
  }
  // The style belongs to the opened font, and bold has a slot apart from regular, so regular text
  // is unaffected even when both come from the same file.
  if (!display && bold && synthesizeBold_) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
  TTF_Font* raw = f.get();
  fonts_[key] = FontSlot{std::move(f), ++fontUse_};
  return raw;
}

// The size of unwrapped text: the widest line, and one font height plus a line skip for each
// further line. With a height of 30 and a skip of 28, three lines take 30 + 2 x 28 = 86 pixels.
Vec2 TextCache::measure(std::string_view text, int pixelSize, bool bold, FontFace face) {
  TTF_Font* f = hasFont() ? font(pixelSize, bold, face) : nullptr;
  const std::vector<std::string> lines = layoutLines(text, 0, {});
  if (!f) {
    // No font: a rough size so layouts stay sane.
    std::size_t longest = 0;
    // Counts bytes, not letters. "Hello" at 20 pixels is taken as 0.55 x 20 x 5 = 55 wide and 1.17
    // x 20 = 23.4 high.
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

namespace {

// A size asked this many frames in a row is the text's own, not a step of an animation: it gets
// its own block. Shorter than a blink, longer than an ease-out's last steps.
constexpr int kSettleFrames = 6;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Adds exactly four raw bytes. whileRecoloured cuts the colour off the end of a look by that
// length, so the two must change together.
void appendColor(std::string& key, Color c) {
  key += static_cast<char>(channel(c.r));
  key += static_cast<char>(channel(c.g));
  key += static_cast<char>(channel(c.b));
  key += static_cast<char>(channel(c.a));
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Keys and make both use it, so
// offsets that land on the same pixels share a block.
int whole(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// Finds or makes the block for a request. The result carries the scale to draw it at, whether it
// is exact, a tint and the block's key. The block pointer is null when there is nothing to show,
// and otherwise lasts only until the block is dropped.
TextCache::Drawn TextCache::acquire(const Request& r) {
  if (r.text.empty() || !hasFont() || r.layerCount == 0) return {};
  // The look is all that sizes of one text have in common: the text, face, alignment, whether it
  // wraps, and the layers' colours. The wrap width stays out, so text whose width is animated
  // along with its size still finds its other blocks.
  look_.assign(r.text);
  look_ += '\x1f';
  look_ += r.face == FontFace::Display ? 'd' : r.bold ? 'b' : 'r';
  look_ += static_cast<char>('0' + static_cast<int>(r.align));
  look_ += static_cast<char>(r.wrapWidth > 0 ? 'w' : 'n');
  for (std::size_t i = 0; i < r.layerCount; ++i) appendColor(look_, r.layers[i].color);
  // The exact key adds the sizes and offsets. The last layer's offset is left out because make
  // places that layer at zero whatever it says.
  key_ = look_;
  key_ += '\x1e';
  key_ += std::to_string(r.pixelSize);
  key_ += ',';
  key_ += std::to_string(r.wrapWidth);
  for (std::size_t i = 0; i + 1 < r.layerCount; ++i) {
    key_ += ',';
    key_ += std::to_string(whole(r.layers[i].offset.x));
    key_ += ',';
    key_ += std::to_string(whole(r.layers[i].offset.y));
  }
  if (auto found = blocks_.find(key_); found != blocks_.end()) {
    // Splicing moves the node without invalidating the iterators that blocks_ and looks_ hold.
    lru_.splice(lru_.begin(), lru_, found->second);
    found->second->lastFrame = frame_;
    const Block& b = found->second->block;
    return {b.texture ? &b : nullptr, 1, true, {1, 1, 1, 1}, &found->second->key};
  }
  // One tint can recolour only one layer. The mask flag keeps the request that whileRecoloured
  // sends back here from coming this way again. When it returns nothing it has not re-entered
  // acquire, so key_ and look_ still describe this request.
  if (!r.exactOnly && !r.mask && r.layerCount == 1)
    if (const std::optional<Drawn> tinted = whileRecoloured(r)) return *tinted;

  if (!r.exactOnly) {
    auto look = looks_.find(look_);
    const Block* nearest = nullptr;
    if (look != looks_.end())
      for (BlockList::iterator it : look->second.blocks) {
        const Block& b = it->block;
        if (!b.texture) continue;
        // The smallest block at least as large (drawn smaller it stays sharp), else the largest.
        const bool covers = b.pixelSize >= r.pixelSize;
        // With blocks of 20, 32 and 48 pixels, a request for 30 takes 32 and one for 60 takes 48.
        const bool nearestCovers = nearest && nearest->pixelSize >= r.pixelSize;
        if (!nearest || (covers ? (!nearestCovers || b.pixelSize < nearest->pixelSize)
                                : (!nearestCovers && b.pixelSize > nearest->pixelSize)))
          nearest = &b;
      }
    if (nearest) {
      // A size asked for in frames 10 to 15 is drawn scaled for five frames; in the sixth, hold
      // returns 6 and the code falls through to make its own block. A request for 30 drawn from 32
      // has scale 0.9375.
      if (hold(look->second, r.pixelSize, r.wrapWidth) < kSettleFrames) {
        const std::string* key = nullptr;
        // The search kept only the block's address; its list node is needed to mark it used and to
        // hand out its key.
        for (BlockList::iterator it : look->second.blocks)
          if (&it->block == nearest) {
            lru_.splice(lru_.begin(), lru_, it);
            it->lastFrame = frame_;
            key = &it->key;
          }
        return {nearest,
                static_cast<float>(r.pixelSize) / static_cast<float>(nearest->pixelSize),
                false,
                {1, 1, 1, 1},
                key};
      }
    } else if (r.settledPixels > r.pixelSize) {
      // First seen smaller than it settles (a pop-in from nothing): its one block is made at the
      // settled size, the animation scales it, and the last frame draws it as it is.
      const float k = r.settledScale;
      const int wrap = r.wrapWidth > 0 ? r.settledWrapWidth : 0;
      // Has to be put together in the same order as key_ above, because the request at the settled
      // size looks the block up by that spelling.
      std::string key = look_;
      key += '\x1e';
      key += std::to_string(r.settledPixels);
      key += ',';
      key += std::to_string(wrap);
      for (std::size_t i = 0; i + 1 < r.layerCount; ++i) {
        key += ',';
        key += std::to_string(whole(r.layers[i].scalable.x * k));
        key += ',';
        key += std::to_string(whole(r.layers[i].scalable.y * k));
      }
      const Block* b = nullptr;
      if (auto made = blocks_.find(key); made != blocks_.end()) {
        lru_.splice(lru_.begin(), lru_, made->second);
        made->second->lastFrame = frame_;
        b = &made->second->block;  // made already, and empty (nothing to show)
      } else {
        const std::string lookKey = look_;
        b = keep(std::move(key), lookKey, make(r, r.settledPixels, wrap, k));
      }
      if (!b || !b->texture) return {};
      return {b,
              static_cast<float>(r.pixelSize) / static_cast<float>(r.settledPixels),
              false,
              {1, 1, 1, 1},
              &lru_.front().key};
    }
  }
  const std::string key = key_, lookKey = look_;
  const Block* b = keep(key, lookKey, make(r, r.pixelSize, r.wrapWidth, 1));
  // keep puts the new block first and eviction stops at the last one left, so the front of the
  // list is this block, even when it is empty.
  return {b && b->texture ? b : nullptr, 1, true, {1, 1, 1, 1}, &lru_.front().key};
}

// The size of wrapped text in whole pixels, remembered per text, face, size and wrap width. key_
// is only scratch space here, as in acquire, so neither may count on it after calling the other.
TextCache::Extent TextCache::extent(std::string_view text, int pixelSize, bool bold, FontFace face, int wrapWidth) {
  if (text.empty() || !hasFont()) return {};
  key_.assign(text);
  key_ += '\x1f';
  key_ += face == FontFace::Display ? 'd' : bold ? 'b' : 'r';
  key_ += std::to_string(pixelSize);
  key_ += ',';
  key_ += std::to_string(wrapWidth);
  if (auto found = extents_.find(key_); found != extents_.end()) return found->second;
  Extent e;
  if (TTF_Font* f = font(pixelSize, bold, face)) {
    auto width = [f](std::string_view s) {
      int w = 0, h = 0;
      return s.empty() || TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h) != 0 ? 0 : w;
    };
    const std::vector<std::string> lines = layoutLines(
        text, static_cast<float>(wrapWidth), [&](std::string_view s) { return static_cast<float>(width(s)); });
    for (const std::string& line : lines) e.width = std::max(e.width, width(line));
    e.height = TTF_FontHeight(f) + TTF_FontLineSkip(f) * static_cast<int>(lines.size() - 1);
  }
  // Emptied all at once at 2048 entries, which costs some measuring again but needs no record of
  // use. Nothing outside holds a reference, as extents are returned by value.
  if (extents_.size() >= 4 * kMaxBlocks) extents_.clear();
  extents_.emplace(key_, e);
  return e;
}

// Spots text whose colour changes from frame to frame and draws it from one white block with a
// tint, so that an animation does not make a block per colour. Returns nothing when the text
// should get a block in its own colour.
std::optional<TextCache::Drawn> TextCache::whileRecoloured(const Request& r) {
  // The text at this size, whatever its colour: the look without its colour, and the sizes.
  std::string shape = look_.substr(0, look_.size() - 4);
  shape += '\x1e';
  shape += std::to_string(r.pixelSize);
  shape += ',';
  shape += std::to_string(r.wrapWidth);
  const Color c = r.layers[0].color;
  const std::uint32_t colour = (std::uint32_t{channel(c.r)} << 16) | (std::uint32_t{channel(c.g)} << 8) | channel(c.b);
  // Cleared before the reference below is taken, which it would otherwise leave dangling.
  if (recolours_.size() >= 4 * kMaxBlocks) recolours_.clear();
  Recolour& seen = recolours_[shape];
  // Red in frame 10 gets a block; orange in frame 11 marks the text as changing and is tinted. If
  // green then comes in frame 20 and stays, its streak reaches 6 in frame 25 and green gets its
  // own block.
  if (seen.lastFrame + 1 == frame_) {
    // Asked in another colour in the frame before, with no block either time: a colour animation.
    if (seen.colour == colour) ++seen.streak;
    else seen = {colour, frame_, 1, true};
  } else if (seen.lastFrame != frame_) {
    seen = {colour, frame_, 1, false};
  }
  // (Asked twice in one frame in two colours: two labels, each gets its block.)
  seen.lastFrame = frame_;
  seen.colour = colour;
  if (!seen.changing) return std::nullopt;
  if (seen.streak >= kSettleFrames) {
    seen.changing = false;
    return std::nullopt;
  }
  // White multiplied by the tint is the tint, so the same block serves every colour. The layer is
  // local, which is enough because acquire does not keep the request.
  const Layer white{Color{1, 1, 1, 1}, {}, {}};
  Request mask = r;
  mask.layers = &white;
  mask.mask = true;
  Drawn drawn = acquire(mask);
  // Not exact even when the block has the right size, since its colour comes from the tint.
  drawn.exact = false;
  drawn.tint = Color{c.r, c.g, c.b, 1};
  return drawn;
}

// Counts how many frames in a row this look was asked for at this size and wrap width, the present
// one included. Records that missed a frame are dropped first, so a size that comes back starts
// again at 1. Several requests within one frame count once.
int TextCache::hold(Look& look, int pixelSize, int wrapWidth) {
  std::erase_if(look.held, [&](const Held& h) { return h.lastFrame + 1 < frame_; });
  for (Held& h : look.held) {
    if (h.pixelSize != pixelSize || h.wrapWidth != wrapWidth) continue;
    if (h.lastFrame + 1 == frame_) ++h.streak;
    h.lastFrame = frame_;
    return h.streak;
  }
  look.held.push_back({pixelSize, wrapWidth, frame_, 1});
  return 1;
}

// Lays out and renders the text, stacks its layers and uploads the result as one texture. On
// failure, or with nothing to show, the block comes back without a texture, which callers have to
// check.
TextCache::Block TextCache::make(const Request& r, int pixelSize, int wrapWidth, float offsetScale) {
  Block block;
  block.pixelSize = pixelSize;
  TTF_Font* f = font(pixelSize, r.bold, r.face);
  if (!f) return block;
  ++renders_;
  const std::vector<std::string> lines = layoutLines(r.text, static_cast<float>(wrapWidth), [f](std::string_view s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h);
    return static_cast<float>(w);
  });
  std::vector<SurfacePtr> rendered;
  int width = 0;
  for (const std::string& line : lines) {
    // Rendered in white because only the alpha is read below; the layers bring their own colours.
    // An empty line keeps a null entry so that the index still gives its row.
    SurfacePtr s(line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
      s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (s) width = std::max(width, s->w);
    rendered.push_back(std::move(s));
  }
  const int skip = TTF_FontLineSkip(f);
  const int height = TTF_FontHeight(f) + skip * static_cast<int>(lines.size() - 1);
  if (width <= 0 || width > kLargestBlockSide || height > kLargestBlockSide) return block;

  // The letters' coverage, lines laid over one another as blending would.
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    const SDL_Surface* s = rendered[i].get();
    if (!s) continue;
    // With a widest line of 200, a line of 120 starts at 0, 40 or 80 for left, centre or right.
    const int x0 = r.align == TextAlign::Left ? 0 : r.align == TextAlign::Right ? width - s->w : (width - s->w) / 2;
    const int y0 = static_cast<int>(i) * skip;
    // A glyph surface may reach below the height worked out from the font's metrics; those rows
    // are cut off to stay inside the buffer.
    for (int y = 0; y < s->h && y0 + y < height; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
      std::uint8_t* out =
          &cover[static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)];
      for (int x = 0; x < s->w; ++x) {
        const unsigned a = row[x] >> 24;
        // Half over half gives 128 + 128 x 127 / 255 = 191. The sum cannot pass 255, so the cast
        // loses nothing.
        out[x] = static_cast<std::uint8_t>(a + out[x] * (255 - a) / 255);
      }
    }
  }

  // Every layer's whole-pixel offset, and the canvas that holds them all.
  struct Placed {
    Color color;
    int dx = 0, dy = 0;
  };
  std::vector<Placed> placed;
  // Starting from zero keeps left and top at or below 0 and right and bottom at or above it, so
  // the last layer, placed at zero, is inside the canvas too.
  int left = 0, top = 0, right = 0, bottom = 0;
  for (std::size_t i = 0; i < r.layerCount; ++i) {
    const bool last = i + 1 == r.layerCount;
    // At the size asked, the offsets as given; at another, as they grow with the size.
    const Layer& l = r.layers[i];
    Placed p{l.color, 0, 0};
    if (!last) {
      p.dx = offsetScale == 1 ? whole(l.offset.x) : whole(l.scalable.x * offsetScale);
      p.dy = offsetScale == 1 ? whole(l.offset.y) : whole(l.scalable.y * offsetScale);
    }
    left = std::min(left, p.dx);
    top = std::min(top, p.dy);
    right = std::max(right, p.dx);
    bottom = std::max(bottom, p.dy);
    placed.push_back(p);
  }
  // Text of 100 x 30 with copies at (-2, 0) and (3, 4) needs 100 + 3 + 2 = 105 by 30 + 4 = 34
  // pixels.
  const int cw = width + right - left, ch = height + bottom - top;
  SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!canvas) return block;
  auto* pixels = static_cast<std::uint8_t*>(canvas->pixels);
  if (placed.size() == 1) {
    // The letters alone: their colour everywhere, their coverage as alpha.
    const Color c = placed[0].color;
    const std::uint32_t rgb = (std::uint32_t{channel(c.r)} << 16) | (std::uint32_t{channel(c.g)} << 8) | channel(c.b);
    // A single layer is also the last, so it has no offset and the canvas has the size of the
    // coverage buffer.
    for (int y = 0; y < ch; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * canvas->pitch);
      const std::uint8_t* in = &cover[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
      // The colour is written even where the alpha is 0: linear scaling mixes neighbouring pixels,
      // and black ones would darken the edges of the letters.
      for (int x = 0; x < cw; ++x) row[x] = (std::uint32_t{in[x]} << 24) | rgb;
    }
  } else {
    // Each copy laid over the ones before ("over" on straight colour), so the block drawn once
    // looks as the copies drawn one after another did.
    std::vector<float> acc(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch) * 4, 0.0f);
    for (const Placed& p : placed) {
      // The division is folded in here so that coverage times alpha lands between 0 and 1:
      // coverage 128 at alpha 0.5 gives about 0.25.
      const float alpha = std::clamp(p.color.a, 0.0f, 1.0f) / 255.0f;
      if (!(alpha > 0)) continue;
      const float cr = channel(p.color.r) / 255.0f, cg = channel(p.color.g) / 255.0f, cb = channel(p.color.b) / 255.0f;
      const int ox = p.dx - left, oy = p.dy - top;
      for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = &cover[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        float* out =
            &acc[(static_cast<std::size_t>(y + oy) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(ox)) * 4];
        for (int x = 0; x < width; ++x, out += 4) {
          // Besides saving work, this keeps the division below defined: with some coverage and a
          // positive alpha, a is above 0.
          if (!in[x]) continue;
          const float sa = static_cast<float>(in[x]) * alpha;
          // What still shows of the layers underneath. White at 0.5 over opaque black leaves 0.5
          // of the black, so the alpha is 1 and the colour 0.5.
          const float keep = out[3] * (1 - sa);
          const float a = sa + keep;
          out[0] = (cr * sa + out[0] * keep) / a;
          out[1] = (cg * sa + out[1] * keep) / a;
          out[2] = (cb * sa + out[2] * keep) / a;
          out[3] = a;
        }
      }
    }
    for (int y = 0; y < ch; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * canvas->pitch);
      const float* in = &acc[static_cast<std::size_t>(y) * static_cast<std::size_t>(cw) * 4];
      for (int x = 0; x < cw; ++x, in += 4)
        row[x] = (std::uint32_t{channel(in[3])} << 24) | (std::uint32_t{channel(in[0])} << 16) |
                 (std::uint32_t{channel(in[1])} << 8) | channel(in[2]);
    }
  }
  block.texture.reset(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
  if (!block.texture) return block;
  SDL_SetTextureBlendMode(block.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(block.texture.get(), SDL_ScaleModeLinear);
  block.width = cw;
  block.height = ch;
  block.textWidth = width;
  block.textHeight = height;
  // Where the last layer's text begins within the canvas: a copy reaching 2 pixels to the left
  // gives 2.
  block.originX = -left;
  block.originY = -top;
  return block;
}

// Takes ownership of a block and enters it in the list and both indexes. The key must not be in
// the cache yet, which acquire makes sure of by looking it up first.
const TextCache::Block* TextCache::keep(std::string key, const std::string& look, Block block) {
  // Counted before the block is moved away. A 400 x 60 block is 96000 bytes, so about 174 of them
  // reach the byte limit, well before the limit on their number.
  bytes_ += static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height) * 4;
  // Kept even when empty, so text with nothing to show is not laid out every frame.
  lru_.push_front(CachedBlock{key, look, std::move(block), frame_});
  blocks_[std::move(key)] = lru_.begin();
  looks_[look].blocks.push_back(lru_.begin());
  const Block* kept = &lru_.front().block;
  evict();
  return kept;
}

// Stops at one block, so the block just added survives even if it is over the byte limit by
// itself, and the pointer keep returns stays good.
void TextCache::evict() {
  while (lru_.size() > 1 && (lru_.size() > kMaxBlocks || bytes_ > kMaxBlockBytes)) dropLast();
}

// Removes the least recently used block; the list must not be empty. Both indexes are cleared
// first, because they hold iterators to the node and the keys to find them are stored in it.
void TextCache::dropLast() {
  CachedBlock& last = lru_.back();
  bytes_ -= static_cast<std::size_t>(last.block.width) * static_cast<std::size_t>(last.block.height) * 4;
  if (auto look = looks_.find(last.look); look != looks_.end()) {
    std::erase_if(look->second.blocks, [&](BlockList::iterator it) { return &*it == &last; });
    // The size streaks kept with a look go with its last block.
    if (look->second.blocks.empty()) looks_.erase(look);
  }
  blocks_.erase(last.key);
  lru_.pop_back();
}

// Marks a block as still shown without acquiring it again, by the key acquire handed out. A key
// whose block is gone is ignored.
void TextCache::touch(const std::string& key) {
  if (auto found = blocks_.find(key); found != blocks_.end()) {
    lru_.splice(lru_.begin(), lru_, found->second);
    // Wherever lastFrame is set the block is also moved to the front, so the list stays ordered by
    // it and endFrame needs to test only the back.
    found->second->lastFrame = frame_;
  }
}

// Runs after the frame's drawing, when the blocks in use carry its number. Over the idle limit, a
// block last used in frame 100 goes at the end of frame 160, though one block is left.
void TextCache::endFrame() {
  // Most recently drawn first: what has not been drawn for a while is at the back.
  while (bytes_ > kIdleKeptBytes && lru_.size() > 1 && lru_.back().lastFrame + kIdleFrames <= frame_) dropLast();
  if (!releasePending_) return;
  // A release lasts for one frame end and, unlike the idle pass, may empty the cache.
  releasePending_ = false;
  // What this frame did not draw is at the back.
  while (!lru_.empty() && lru_.back().lastFrame != frame_) dropLast();
}

}  // namespace engine::sdl

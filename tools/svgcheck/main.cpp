// svgcheck: rasterises SVG files with SDL2_image (the game's own rasteriser) into PNGs,
// optionally lays them out on a checkerboard contact sheet, and warns about SVG features
// that the rasteriser silently drops.
//
//   svgcheck --out DIR [--scale F] [--sheet FILE.png] [--cell PX] [--font FILE.ttf] [--strict] a.svg b.svg ...
//
// With --strict a warning fails the run as a picture that cannot be rendered does (the art test uses it).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Takes each input file through the same steps: the text is linted, the picture is rasterised and
// saved as a PNG, and its coverage is printed. Surfaces that were saved are kept in memory until
// the loop ends, because the contact sheet is composed from them and not from the files. A bad
// picture is counted and skipped, so one run reports on every input. Failures and lint warnings
// are tallied separately and meet only in the exit status. The owning pointers free surfaces and
// fonts on each early return.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// parseArgs hands this out only with a non-empty outDir, at least one input, a positive scale and
// a cell of 32 or more, so later code does not check them again. An empty sheetPath or fontPath
// means that feature is off.
struct Options {
  std::string outDir;
  std::string sheetPath;
  std::string fontPath;
  double scale = 1.0;
  int cell = 320;
  bool strict = false;
  std::vector<std::string> inputs;
};

void usage() {
  std::fprintf(stderr,
               "usage: svgcheck --out DIR [--scale F] [--sheet FILE.png] [--cell PX] [--font FILE.ttf] "
               "[--strict] FILE.svg...\n");
}

std::optional<Options> parseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i past the value it returns, so the loop does not take the value for an input file.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--out" || a == "--sheet" || a == "--font" || a == "--scale" || a == "--cell") {
      const char* v = next();
      if (v == nullptr) {
        std::fprintf(stderr, "svgcheck: %s needs a value\n", a.c_str());
        return std::nullopt;
      }
      if (a == "--out") o.outDir = v;
      else if (a == "--sheet") o.sheetPath = v;
      else if (a == "--font") o.fontPath = v;
      else if (a == "--scale") o.scale = std::atof(v);
      else o.cell = std::atoi(v);
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "-h" || a == "--help") {
      // Help takes the same route as a bad command line: main prints the usage text and exits with
      // status 2.
      return std::nullopt;
    } else {
      o.inputs.push_back(a);
    }
  }
  // Also catches values that are not numbers: atof and atoi give 0 for text such as "big", which
  // fails the scale or the cell limit.
  if (o.outDir.empty() || o.inputs.empty() || o.scale <= 0.0 || o.cell < 32) return std::nullopt;
  return o;
}

// A file that cannot be opened yields an empty string, so it passes lint without a warning and
// render reports the open error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rasteriser drops these without a word; a picture that relies on one looks broken in the game only.
int lint(const std::string& path, const std::string& svg) {
  int problems = 0;
  auto warn = [&](const std::string& what) {
    std::fprintf(stderr, "%s: warning: %s\n", path.c_str(), what.c_str());
    ++problems;
  };
  static const char* dropped[] = {"<text", "<tspan", "<filter", "<clipPath", "<mask",
                                  "<use",  "<image", "<style",  "<pattern",  "<symbol"};
  for (const char* tag : dropped) {
    // Plain text search, so a tag gives one warning per file however often it occurs. The + 1
    // skips the "<" in the message.
    if (svg.find(tag) != std::string::npos) warn(std::string("uses ") + (tag + 1) + ", which is not drawn");
  }
  if (svg.find("clip-path=") != std::string::npos) warn("uses clip-path, which is not drawn");
  if (svg.find("filter=") != std::string::npos) warn("uses filter, which is not drawn");

  // Linear gradients in bounding-box units with bare fractions come out as one flat colour.
  static const std::regex gradient(R"(<linearGradient\b[^>]*>)");
  // Matches x2="1" but not x2="100%", since only digits, dots, minus signs and spaces may stand
  // between the quotes.
  static const std::regex bareCoord(R"(\b(x1|x2|y1|y2)\s*=\s*"\s*[-0-9.]+\s*")");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), gradient); it != std::sregex_iterator(); ++it) {
    const std::string tag = it->str();
    // With userSpaceOnUse the coordinates are lengths in the drawing, not fractions of the box, so
    // bare numbers are fine.
    if (tag.find("userSpaceOnUse") != std::string::npos) continue;
    if (std::regex_search(tag, bareCoord)) warn("linearGradient with bare fraction coordinates: " + tag);
  }
  return problems;
}

// Returns the picture as RGBA32, the layout coverage reads, or null on failure.
SurfacePtr render(const std::string& path, double scale) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) {
    std::fprintf(stderr, "%s: cannot open: %s\n", path.c_str(), SDL_GetError());
    return nullptr;
  }
  // This first pass finds the natural size. The loader leaves the stream open, so it is closed
  // here before the result is looked at.
  SurfacePtr natural(IMG_LoadSVG_RW(rw));
  SDL_RWclose(rw);
  if (!natural) {
    std::fprintf(stderr, "%s: not rendered: %s\n", path.c_str(), IMG_GetError());
    return nullptr;
  }
  SurfacePtr out;
  if (std::abs(scale - 1.0) < 1e-9) {
    out = std::move(natural);
  } else {
    // Rasterises again at the target size instead of stretching pixels, so edges stay sharp:
    // 100x50 at scale 1.5 is drawn as 150x75. The minimum of 1 keeps a tiny scale from rounding a
    // side to 0.
    const int w = std::max(1, static_cast<int>(std::lround(natural->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(natural->h * scale)));
    rw = SDL_RWFromFile(path.c_str(), "rb");
    out.reset(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!out) {
      std::fprintf(stderr, "%s: not rendered at %dx%d: %s\n", path.c_str(), w, h, IMG_GetError());
      return nullptr;
    }
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(out.get(), SDL_PIXELFORMAT_RGBA32, 0));
  return rgba;
}

// Share of pixels that are at least partly opaque: an almost empty picture usually means dropped elements.
double coverage(SDL_Surface* s) {
  SDL_LockSurface(s);
  long opaque = 0;
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, which may be larger than w * 4.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      // RGBA32 fixes the byte order on every platform, so alpha is the fourth byte. Values up to 8
      // of 255 count as empty.
      if (row[x * 4 + 3] > 8) ++opaque;
    }
  }
  SDL_UnlockSurface(s);
  return static_cast<double>(opaque) / (static_cast<double>(s->w) * s->h);
}

void checkerboard(SDL_Surface* s, const SDL_Rect& r, int square) {
  for (int y = r.y; y < r.y + r.h; y += square) {
    for (int x = r.x; x < r.x + r.w; x += square) {
      const bool dark = (((x - r.x) / square) + ((y - r.y) / square)) % 2 == 1;
      // Squares at the right and bottom are cut to the rectangle: a 100-pixel cell with 16-pixel
      // squares ends in a 4-pixel strip.
      SDL_Rect q{x, y, std::min(square, r.x + r.w - x), std::min(square, r.y + r.h - y)};
      SDL_FillRect(s, &q, dark ? SDL_MapRGB(s->format, 170, 170, 178) : SDL_MapRGB(s->format, 215, 215, 222));
    }
  }
}

struct Rendered {
  std::string name;
  SurfacePtr surface;
};

bool writeSheet(const Options& o, const std::vector<Rendered>& items, TTF_Font* font) {
  const int labelH = font != nullptr ? 22 : 0;
  const int pad = 8;
  // Slightly wider than square: 10 items give ceil(sqrt(14)) = 4 columns and 3 rows. The cap
  // matters for a single item, where the formula gives 2.
  const int cols = std::max(
      1, std::min<int>(static_cast<int>(items.size()), static_cast<int>(std::ceil(std::sqrt(items.size() * 1.4)))));
  const int rows = static_cast<int>((items.size() + cols - 1) / cols);
  const int cellW = o.cell + pad;
  const int cellH = o.cell + labelH + pad;
  SurfacePtr sheet(
      SDL_CreateRGBSurfaceWithFormat(0, cols * cellW + pad, rows * cellH + pad, 32, SDL_PIXELFORMAT_RGBA32));
  if (!sheet) return false;
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 60, 40, 70));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int cx = pad + static_cast<int>(i % cols) * cellW;
    const int cy = pad + static_cast<int>(i / cols) * cellH;
    SDL_Rect cellRect{cx, cy, o.cell, o.cell};
    checkerboard(sheet.get(), cellRect, 16);
    SDL_Surface* img = items[i].surface.get();
    // The smaller ratio keeps the proportions: 640x320 in a 320 cell becomes 320x160, centred 80
    // pixels down. Small pictures are enlarged the same way.
    const double fit = std::min(static_cast<double>(o.cell) / img->w, static_cast<double>(o.cell) / img->h);
    const int w = std::max(1, static_cast<int>(img->w * fit));
    const int h = std::max(1, static_cast<int>(img->h * fit));
    SDL_Rect dst{cx + (o.cell - w) / 2, cy + (o.cell - h) / 2, w, h};
    // Blending lets the checkerboard show through transparent parts.
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(img, nullptr, sheet.get(), &dst);
    if (font != nullptr) {
      SurfacePtr label(TTF_RenderUTF8_Blended(font, items[i].name.c_str(), SDL_Color{255, 240, 250, 255}));
      if (label) {
        SDL_Rect ld{cx, cy + o.cell + 2, std::min(label->w, o.cell), label->h};
        // The blit takes its size from the source rectangle, so this is what cuts a long name at
        // the cell's width.
        SDL_Rect src{0, 0, ld.w, label->h};
        SDL_BlitSurface(label.get(), &src, sheet.get(), &ld);
      }
    }
  }
  if (IMG_SavePNG(sheet.get(), o.sheetPath.c_str()) != 0) {
    std::fprintf(stderr, "svgcheck: cannot write %s: %s\n", o.sheetPath.c_str(), IMG_GetError());
    return false;
  }
  std::printf("sheet %s (%dx%d)\n", o.sheetPath.c_str(), sheet->w, sheet->h);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> opts = parseArgs(argc, argv);
  if (!opts) {
    usage();
    return 2;
  }
  // Pure surfaces: no window, so no display is needed.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  // No subsystem is started, as only surface functions are used.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "svgcheck: SDL start failed: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  FontPtr font;
  // Labels are optional: if the font library or the file fails, the sheet is made without them and
  // the run does not count it as a failure.
  if (!opts->fontPath.empty() && TTF_Init() == 0) {
    font.reset(TTF_OpenFont(opts->fontPath.c_str(), 15));
    if (!font) std::fprintf(stderr, "svgcheck: no labels, font not opened: %s\n", TTF_GetError());
  }

  std::error_code ec;
  std::filesystem::create_directories(opts->outDir, ec);
  int failures = 0;
  int warnings = 0;
  std::vector<Rendered> rendered;
  for (const std::string& in : opts->inputs) {
    warnings += lint(in, readFile(in));
    SurfacePtr s = render(in, opts->scale);
    if (!s) {
      ++failures;
      continue;
    }
    const std::filesystem::path inPath(in);
    const std::string parent = inPath.parent_path().filename().string();
    const std::string stem = inPath.stem().string();
    // The parent folder keeps equal file names apart: hats/bow.svg becomes hats_bow.png, while a
    // bare bow.svg becomes bow.png.
    const std::string name = parent.empty() ? stem : parent + "_" + stem;
    const std::string outPath = (std::filesystem::path(opts->outDir) / (name + ".png")).string();
    if (IMG_SavePNG(s.get(), outPath.c_str()) != 0) {
      std::fprintf(stderr, "%s: cannot write %s: %s\n", in.c_str(), outPath.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    const double cover = coverage(s.get());
    // The almost-empty note is information only; it adds nothing to warnings, so --strict ignores
    // it.
    std::printf("%-44s %5dx%-5d cover %5.1f%%%s\n", in.c_str(), s->w, s->h, cover * 100.0,
                cover < 0.02 ? "  (almost empty!)" : "");
    // Moves the surface away, so s must not be used after this.
    rendered.push_back({name, std::move(s)});
  }
  if (!opts->sheetPath.empty() && !rendered.empty() && !writeSheet(*opts, rendered, font.get())) ++failures;

  // The font has to be closed before TTF_Quit; left to its destructor, it would be closed after
  // the library had shut down.
  font.reset();
  if (TTF_WasInit() != 0) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  std::printf("%zu rendered, %d failed, %d warnings\n", rendered.size(), failures, warnings);
  return failures == 0 && (!opts->strict || warnings == 0) ? 0 : 1;
}

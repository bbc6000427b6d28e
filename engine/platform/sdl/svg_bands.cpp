#include "engine/platform/sdl/svg_bands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace engine::sdl {

namespace {

// SDL2_image's rasteriser walks every shape over every row, so a band costs about its share of
// the rows plus one more parse of the document: bands under this many rows are not worth it.
constexpr int kBandRows = 240;
constexpr int kMostBands = 8;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A plain decimal number (sign, digits, fraction, exponent) at the front of `s`, which it consumes.
std::optional<double> readNumber(std::string_view& s) {
  std::size_t i = 0;
  double sign = 1;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
  double value = 0;
  bool digits = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, digits = true) value = value * 10 + (s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    double place = 0.1;
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, digits = true, place /= 10)
      value += (s[i] - '0') * place;
  }
  if (!digits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::string_view rest = s.substr(i + 1);
    const auto exponent = readNumber(rest);
    if (!exponent || *exponent != std::floor(*exponent)) return std::nullopt;
    value *= std::pow(10.0, *exponent);
    i = s.size() - rest.size();
  }
  s.remove_prefix(i);
  return sign * value;
}

void skip(std::string_view& s, bool commas) {
  while (!s.empty() && (isSpace(s.front()) || (commas && s.front() == ','))) s.remove_prefix(1);
}

// A length in pixels: a number, alone or followed by "px".
std::optional<double> readPixels(std::string_view s) {
  skip(s, false);
  auto value = readNumber(s);
  if (s.substr(0, 2) == "px") s.remove_prefix(2);
  skip(s, false);
  if (!value || !s.empty() || !(*value > 0)) return std::nullopt;
  return value;
}

// Every percent sign is that of a gradient stop's offset (a fraction of the gradient, whatever
// the view box); any other length in percent is relative to the view box, which bands change.
bool percentOnlyInOffsets(std::string_view svg) {
  for (std::size_t at = svg.find('%'); at != std::string_view::npos; at = svg.find('%', at + 1)) {
    std::size_t start = at;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(svg[start - 1])) || svg[start - 1] == '.')) --start;
    if (start == at || start < 8) return false;
    const std::string_view before = svg.substr(start - 8, 8);
    if (before != "offset=\"" && before != "offset='") return false;
  }
  return true;
}

struct Attribute {
  std::string_view name, value;
  char quote = '"';
};

// The root element, split the way SDL2_image's parser splits it.
struct Root {
  bool movable = true;             // its view box can be narrowed without changing the drawing
  std::size_t begin = 0, end = 0;  // "<svg ... >" within the document
  std::vector<Attribute> others;   // everything but the frame, kept as written
  double width = 0, height = 0;
  double viewX = 0, viewY = 0, viewW = 0, viewH = 0;
};

std::optional<Root> readRoot(std::string_view svg) {
  Root root;
  root.begin = svg.find("<svg");
  if (root.begin == std::string_view::npos) return std::nullopt;
  // An inner picture has a frame of its own.
  root.movable = svg.find("<svg", root.begin + 4) == std::string_view::npos && percentOnlyInOffsets(svg);
  const std::size_t close = svg.find('>', root.begin);
  if (close == std::string_view::npos) return std::nullopt;
  root.end = close + 1;
  std::string_view tag = svg.substr(root.begin + 4, close - root.begin - 4);
  if (tag.empty() || !isSpace(tag.front()) || tag.back() == '/') return std::nullopt;

  std::optional<double> width, height;
  bool viewBox = false;
  for (;;) {
    skip(tag, false);
    if (tag.empty()) break;
    const std::size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    Attribute a;
    a.name = tag.substr(0, eq);
    while (!a.name.empty() && isSpace(a.name.back())) a.name.remove_suffix(1);
    tag.remove_prefix(eq + 1);
    skip(tag, false);
    if (tag.empty() || (tag.front() != '"' && tag.front() != '\'')) return std::nullopt;
    a.quote = tag.front();
    const std::size_t endQuote = tag.find(a.quote, 1);
    if (endQuote == std::string_view::npos) return std::nullopt;
    a.value = tag.substr(1, endQuote - 1);
    tag.remove_prefix(endQuote + 1);

    if (a.name == "width") {
      if (!(width = readPixels(a.value))) return std::nullopt;
    } else if (a.name == "height") {
      if (!(height = readPixels(a.value))) return std::nullopt;
    } else if (a.name == "viewBox") {
      std::string_view v = a.value;
      double* fields[] = {&root.viewX, &root.viewY, &root.viewW, &root.viewH};
      for (double* f : fields) {
        skip(v, true);
        const auto n = readNumber(v);
        if (!n) return std::nullopt;
        *f = *n;
      }
      skip(v, true);
      if (!v.empty()) return std::nullopt;
      viewBox = true;
    } else if (a.name == "preserveAspectRatio") {
      root.movable = false;  // only the default alignment is moved band by band
    } else {
      root.others.push_back(a);
    }
  }
  if (!width || !height) return std::nullopt;
  root.width = *width;
  root.height = *height;
  if (!viewBox) {
    root.viewW = root.width;
    root.viewH = root.height;
  }
  if (!(root.viewW > 0) || !(root.viewH > 0)) root.movable = false;
  // A view box of another shape is centred with margins; only one that fills the picture is cut.
  else if (std::abs(root.viewW * root.height - root.viewH * root.width) > 1e-6 * root.viewW * root.height)
    root.movable = false;
  return root;
}

}  // namespace

SvgPlan planSvgBands(std::string_view svg, int width) {
  SvgPlan plan;
  const auto root = width > 0 ? readRoot(svg) : std::nullopt;
  if (!root) return plan;
  // The row count SDL2_image gives the whole picture, computed the way it does, in float.
  const float scale = static_cast<float>(width) / static_cast<float>(root->width);
  const int rows = static_cast<int>(std::ceil(static_cast<float>(root->height) * scale));
  plan.rows = rows;
  const int count = std::min(kMostBands, rows / kBandRows);
  if (count < 2 || !root->movable) return plan;

  std::string head(svg.substr(0, root->begin));
  head += "<svg";
  for (const Attribute& a : root->others) {
    head += ' ';
    head.append(a.name);
    head += '=';
    head += a.quote;
    head.append(a.value);
    head += a.quote;
  }
  const std::string_view tail = svg.substr(root->end);
  // Pixels per user unit; the view box keeps the picture's aspect, so it is the same both ways.
  const double pixelsPerUnit = width / root->viewW;

  std::vector<SvgBand>& bands = plan.bands;
  bands.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    SvgBand band;
    band.top = static_cast<int>(static_cast<long long>(rows) * i / count);
    band.rows = static_cast<int>(static_cast<long long>(rows) * (i + 1) / count) - band.top;
    band.document.reserve(head.size() + tail.size() + 160);
    band.document = head;
    band.document += fmt::format(
        R"( width="{}" height="{}" viewBox="{:.6f} {:.6f} {:.6f} {:.6f}" preserveAspectRatio="none">)", width,
        band.rows, root->viewX, root->viewY + band.top / pixelsPerUnit, root->viewW, band.rows / pixelsPerUnit);
    band.document.append(tail);
    bands.push_back(std::move(band));
  }
  return plan;
}

}  // namespace engine::sdl
